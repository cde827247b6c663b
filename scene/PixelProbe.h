// The pixel inspector: what the scene draws at one pixel, as the CPU model of the lighting
// computes it term by term, beside the colour the frame shows there.
#pragma once

#include <string>
#include <vector>

#include "lighting/LightingModel.h"
#include "math/Mat4.h"
#include "scene/LightGuides.h"

// One inspected pixel. Positions and directions in world space unless named eye.
struct PixelInspection {
    int x = 0, y = 0;               // window pixels from the top left
    std::string name;               // as in the Materials list (a model's material after it:
                                    // "Model: NAME"), "nothing" or "light ball N"
    int object = -1;                // row of sceneObjects, or -1
    int part = 0;                   // the model's part there (its material), 0 elsewhere
    int lightBall = -1;             // index of the light whose ball is there, or -1
    Vec3 position, normal, toEye;   // world space, the directions unit length
    Vec3 eyePosition;               // eye space, as lit
    double u = 0.0, v = 0.0;        // texture coordinates
    bool textured = false;          // the texture colour takes part
    bool proceduralTexture = false; // the floor's pattern: its colour is found from the frame
    Vec3 textureColor;
    phMaterialData material;
    LightingTerms terms;
    int computed[3] = {0, 0, 0};    // the model's final colour, 0-255
    int onScreen[3] = {0, 0, 0};    // the pixel read back from the frame, 0-255
    int difference = 0;             // the largest channel difference of the two
    std::string shownView;          // the display's view there when it is not the lit picture
                                    // ("normals", "light 2 per vertex"), else empty
    unsigned long serial = 0;       // one more for every inspection
};

// The largest difference (0-255) under which the shaders count as the shipped equations.
constexpr int inspectTolerance = 2;

// Asks for the pixel at window point (x, y) (from the top left; the window is windowWidth x
// windowHeight points, its framebuffer fbWidth x fbHeight pixels) to be inspected once the
// next frame's scene is drawn. A point outside the window asks for nothing.
void requestPixelInspection(double x, double y, int windowWidth, int windowHeight, int fbWidth, int fbHeight);
// Inspects the pixel asked for, if any, in the frame being drawn: called after the scene is
// drawn and before anything goes over it, and prints the inspection. After an edit of the
// lighting or of the material at the inspected point (the view unchanged) it inspects the same
// pixel again, quietly, so that the panel follows the edit. True when it inspected.
bool runRequestedInspection(const Mat4& projection);
// Inspects framebuffer pixel (fbX, fbY) (from the bottom left) of the frame drawn into the
// current framebuffer, shown as window pixel (x, y). Restores the bindings it changes.
PixelInspection inspectPixel(const Mat4& projection, int fbX, int fbY, int fbWidth, int fbHeight, int x, int y);

// The last inspection, or null before one and after clearPixelInspection.
const PixelInspection* currentInspection();
void clearPixelInspection();

// The inspection as text, in parts: the title "Pixel X,Y: NAME" (the name with control
// characters escaped), the point's values, each light's heading and terms, the sums, and
// "colour: computed R G B, on screen R G B".
struct InspectionText {
    struct Light {
        std::string heading;             // "light 1 (point, on)"
        std::vector<std::string> terms;  // none for a light that is off
    };
    std::string title;
    std::vector<std::string> point;     // position, normal, to eye, texture
    std::vector<std::string> material;  // its colours and shininess
    std::vector<Light> lights;
    std::vector<std::string> sums;
    std::string shown;                  // the display's view there, when it is not the lit picture
    std::string colour;
};
InspectionText inspectionText(const PixelInspection& inspection);
// The lines printed: the title, one line per value, the material's on one line, a light's terms on its line after its
// heading, the sums, and the colour last.
std::vector<std::string> inspectionLines(const PixelInspection& inspection);

// The inspected point's vectors (drawn with the light guides): N white, V grey, and each light's
// L, and R (or H with the halfway vector) shorter, in the light's colour. Nothing without an
// inspection of a lit point.
void appendInspectionGuides(std::vector<GuideVertex>& out);

// An eye-space direction in world space, with the current viewMatrix.
Vec3 worldDirectionOf(const Vec3& eye);

// The GL objects of the pass go (the context must be current); the next pass makes them again.
void releasePixelInspect();
// No inspection and none asked for (registered as "scene/PixelInspect").
void resetPixelInspectState();
