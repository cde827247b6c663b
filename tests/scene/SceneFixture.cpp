// SceneTest: the scene at its first frame in a hidden window, with frames, keys and images.
#include "tests/scene/SceneFixture.h"

#include "scene/SceneLights.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "app/FrameLoop.h"
#include "app/Keyboard.h"
#include "app/ViewProjection.h"
#include "render/SharedState.h"
#include "scene/SceneSetup.h"

// Provides the scene tests with a ready scene, frames as images and simulated key presses, plus
// helpers that predict where light markers appear and in what colour. SetUp prepares the
// framebuffer and scene, and frame() then draws and reads the pixels back. Drawing, set-up and key
// presses run with standard output captured, so that a printed OpenGL error fails the test.
Rgb Image::at(int column, int rowFromBottom) const
{
    // Four bytes per pixel, rows stored from the bottom up: in an image 100 wide, column 5 of row
    // 2 starts at byte 4 * 205 = 820.
    const unsigned char* p = rgba.data() + 4 * (static_cast<size_t>(rowFromBottom) * width + column);
    return Rgb{p[0], p[1], p[2]};
}

// Counts pixels, not channels, and ignores alpha. A difference equal to the tolerance is accepted.
// The loop runs over this image's bytes, so the other image must be at least as large.
int Image::countDifferences(const Image& other, int tolerance) const
{
    int count = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        for (int c = 0; c < 3; c++)
            if (std::abs(rgba[i + c] - other.rgba[i + c]) > tolerance) {
                count++;
                break;
            }
    return count;
}

void SceneTest::SetUp()
{
    REQUIRE_GL_CONTEXT();
    framebuffer = std::make_unique<TestFramebuffer>(width, height);
    // The program's fixed state before the scene is set up.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_CULL_FACE);
    setupOutput = captureStdout([] { setupScene(); });
    applyFramebufferSize(width, height);
    // Bound last, so that frames are drawn into this framebuffer whatever the set-up left bound.
    framebuffer->Bind();
    EXPECT_EQ(setupOutput.find("OpenGL ERROR"), std::string::npos) << setupOutput;
}

void SceneTest::TearDown()
{
    // A null framebuffer means SetUp stopped before the scene was set up, so there are no meshes
    // to release.
    if (framebuffer) releaseSceneMeshes();
    framebuffer.reset();
}

Image SceneTest::frame()
{
    // Saved before drawing, so frameAtSameTime() can return to the phase this frame began with.
    lastStartTime = animationTime;
    const std::string out = captureStdout([] { drawFrame(); });
    EXPECT_EQ(out.find("OpenGL ERROR"), std::string::npos) << out;
    framesOutput += out;
    Image image;
    image.width = width;
    image.height = height;
    image.rgba = framebuffer->ReadRgba();
    return image;
}

// Needs an earlier frame(). As frame() saves the same start time again, this can be repeated
// without drifting.
Image SceneTest::frameAtSameTime()
{
    animationTime = lastStartTime;
    return frame();
}

void SceneTest::press(int key, int mods)
{
    const std::string out =
        captureStdout([&] { onKey(glTestWindow(), key, 0, GLFW_PRESS, mods); });
    EXPECT_EQ(out.find("OpenGL ERROR"), std::string::npos) << out;
}

void SceneTest::pressTimes(int key, int times, int mods)
{
    for (int i = 0; i < times; i++) press(key, mods);
}

ViewState SceneTest::view() const
{
    ViewState v;
    v.azimuth = viewAzimuth;
    v.elevation = viewElevation;
    v.distance = viewDistance;
    v.width = width;
    v.height = height;
    return v;
}

// The light table and the light records are parallel, so one index serves both; a marker counts
// only while its light is enabled.
size_t shownMarkers()
{
    size_t n = 0;
    for (int i = 0; i < sceneLightCount(); i++) n += sceneLightTable[i].hasMarker && sceneLights[i].IsEnabled;
    return n;
}

// Uses the start values, so later colour edits do not show here, and the index must be that of a
// start light. Channels are rounded: 0.5 gives 127.5 and so 128.
Rgb markerColour(int light)
{
    const Vec3& diffuse = startLights[light].values.DiffuseColor;
    auto byte = [](double v) { return static_cast<int>(std::lround(v * 255.0)); };
    return Rgb{byte(diffuse.x), byte(diffuse.y), byte(diffuse.z)};
}

bool markerCovers(const ViewState& v, const WindowPoint& p)
{
    for (int i = 0; i < sceneLightCount(); i++) {
        if (!sceneLightTable[i].hasMarker || !sceneLights[i].IsEnabled) continue;
        const Vec3& w = sceneLightTable[i].worldPosition;
        const WindowPoint m = projectToWindow(v, w.x, w.y, w.z);
        // The marker is treated as a ball of radius 0.2 at its projected depth, with 3 pixels to
        // spare for its edge: a projected radius of 10 covers points up to 13 pixels away.
        const double radius = projectedRadius(v, 0.2, m.depth) + 3.0;
        if (std::hypot(m.x - p.x, m.yUp - p.yUp) <= radius) return true;
    }
    return false;
}

// The tolerance is inclusive and applies per channel: with 2, 100 matches 102 but not 103.
bool near(Rgb a, Rgb e, int tolerance)
{
    return std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance &&
           std::abs(a.b - e.b) <= tolerance;
}

std::string describe(Rgb c)
{
    std::ostringstream s;
    s << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    return s.str();
}
