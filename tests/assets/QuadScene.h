// A 64 x 64 view of one flat quad, for the lighting reference tests.
#pragma once

#include "lighting/LightingModel.h"

#include <GL/glew.h>

#include <vector>

// A 64 x 64 view of one flat quad that covers the whole viewport, in one of three poses.
// Projection: frustum x, y in [-1, 1] at near 2, far 10; the eye looks down -z.
enum class QuadPose {
    Facing,      // plane z = -4, normal (0, 0, 1), wound counter-clockwise: a front face
    Tilted,      // model plane y + z = 0 scaled by (1, 1, 0.25), moved to z = -4: eye normal
                 // (0, 0.25, 1) normalised; only a true inverse transpose gets it right
    BackFacing,  // plane z = -4, normal (0, 0, -1), wound clockwise: a back face
};

constexpr int quadViewSize = 64;

// Uploads "projectionMatrix" and the pose's "modelviewMatrix" to the current program and
// draws the quad with attributes 0, 1 and 2 from its own vertex array.
void drawQuad(QuadPose pose);

// The eye-space point, normal and facing of the quad seen through the centre of pixel
// (column x, row y counted from the bottom), found by intersecting the pixel's ray with the
// quad's plane.
SurfacePoint quadSurfaceAt(QuadPose pose, int x, int y);

// Texture coordinates of the Facing quad at pixel (x, y): (0, 0) to (1, 1) over model
// x, y in [-3, 3].
void facingTexCoordAt(int x, int y, double& s, double& t);

// Colour of pixel (x, y) of an RGBA image read from a quadViewSize framebuffer.
Vec3 pixelColor(const std::vector<unsigned char>& rgba, int x, int y);
