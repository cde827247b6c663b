// The pixel inspector's one-pixel pass: what the frame draws at one pixel, as the values the
// shaders are given there.
#pragma once

#include <GL/glew.h>

#include "math/Mat4.h"
#include "math/Vec3.h"

// Ids of the pass: 0 nothing, a row of sceneObjects plus one, or inspectBallId plus the index
// of the light whose ball is there.
constexpr GLuint inspectBallId = 1000;
// The model's part, above the row: row + 1 + (part << inspectPartShift).
constexpr int inspectPartShift = 16;

struct InspectPassValues {
    GLuint id = 0;
    Vec3 position, normal;      // eye space, as the fragment stage gets them
    bool frontFacing = true;
    double u = 0.0, v = 0.0;    // texture coordinates
    Vec3 texture;               // the object's texture sampled there, as the frame samples it
};

// The pass at framebuffer pixel (x, y) from the bottom left of a width x height framebuffer,
// with the frame's projection, view, lights and object table. Gives back the bindings, the
// viewport, the program and the texture unit it found; all zero when its program did not build.
InspectPassValues runInspectPass(const Mat4& projection, int x, int y, int width, int height);
// The pass's GL objects go (the context must be current); the next pass makes them again.
void releaseInspectPass();
// The pass's GL names forgotten, no GL call (registered as "scene/InspectPass").
void resetInspectPassState();
