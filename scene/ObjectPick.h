// Which object of the table is drawn at a pixel: an object-id pass into a framebuffer of one
// pixel, with the frame's projection, view, culling and hidden objects.
#pragma once

#include "math/Mat4.h"

// No object at the pixel (empty space, or outside the framebuffer).
constexpr int noObjectPicked = -1;

// The row of sceneObjects drawn frontmost at framebuffer pixel (x, y), counted from the
// bottom left of a framebuffer of width x height pixels, or noObjectPicked. Restores the
// framebuffer bindings, the viewport and the program it found. The light markers are not
// objects and are passed through.
int pickSceneObject(const Mat4& projection, int x, int y, int width, int height);
// The object-id pass itself, into the bound framebuffer at the current viewport: clears it and
// draws every row that a frame draws in its own flat colour, red (row + 1) / 255 and green and
// blue 0, with the frame's view, culling and polygon mode. Leaves the pass's program and the
// last row's vertex array bound. False, drawing nothing, when the pass's program did not build.
bool drawSceneObjectIds(const Mat4& projection);
// The row whose id a pixel's red byte holds, or noObjectPicked.
int objectRowOfId(unsigned char red);
// Releases the pass's GL objects while the context still exists.
void releaseObjectPick();
// Forgets the pass's GL objects without a GL call; the next pick makes them again (registered as "scene/ObjectPick").
void resetObjectPickState();
