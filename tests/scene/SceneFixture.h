// SceneTest, the scene tests' fixture, and its image helpers.
#pragma once

// The scene as the program has it at its first frame, in a hidden window drawing into an
// 800 x 600 framebuffer, with the real frame body and the real key handler.

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/ViewPrediction.h"
#include "tests/support/GlTestContext.h"

struct Rgb {
    int r, g, b;
};

// Rows bottom-up, 4 bytes a pixel, as glReadPixels gives them.
struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    Rgb at(int column, int rowFromBottom) const;
    // Number of pixels that differ in any channel by more than tolerance.
    int countDifferences(const Image& other, int tolerance = 0) const;
};

class SceneTest : public testing::Test {
protected:
    static constexpr int width = 800;
    static constexpr int height = 600;

    void SetUp() override;
    void TearDown() override;

    // One frame with drawFrame(); fails the test on any "OpenGL ERROR" line.
    Image frame();
    // The same frame again, from the same animation phase as the last one.
    Image frameAtSameTime();
    void press(int key, int mods = 0);
    void pressTimes(int key, int times, int mods = 0);
    ViewState view() const;

    std::string setupOutput;  // standard output of setupScene
    std::string framesOutput;  // standard output of every frame() so far

private:
    std::unique_ptr<TestFramebuffer> framebuffer;
    double lastStartTime = 0.0;
};

// The marker balls a frame draws: one for each light of the table that has one and is on.
size_t shownMarkers();
// Colour of marker i (the start light's diffuse colour) as 8-bit values.
Rgb markerColour(int light);
// Whether a marker shown (by the light table) covers pixel p in view v, its blurred rim and
// 3 pixels around it included: a test that reads the wall or the floor there passes over it.
bool markerCovers(const ViewState& v, const WindowPoint& p);
// True when every channel is within tolerance of the expected value.
bool near(Rgb actual, Rgb expected, int tolerance);
std::string describe(Rgb c);
