// The scene drawn as the display asks: whole with the main view, or split in two at the
// divider, the right side with a view of its own; and the divider dragged with the mouse.
#pragma once

#include "display/DisplayView.h"

// Draws the scene (draw: the markers and the objects) once, or with a split once for each
// side, within that side's pixels, and the divider between them.
void drawDisplayedScene(void (*draw)());

// Draws the divider once into the frame being drawn, for the warm-up: Mesa clears within a
// scissor box with a program of its own, which llvmpipe compiles at its first use, so the first
// split would otherwise wait for that compile.
void warmUpSplitDivider();

// The divider's grab zone: a press within this many pixels of it drags the divider, not the
// camera.
constexpr double dividerGrabPixels = 6.0;

// Whether x (a pointer's column in framebuffer pixels) lies in the grab zone of the divider of
// a split display.
bool onSplitDivider(double x);
// The view drawn at column x (framebuffer pixels from the left) of a framebuffer width pixels
// wide: the split's right view from the divider's column on, else the main one.
const DisplayView& displayViewAtColumn(int x, int width);
// Moves the divider to window x, within its limits.
void dragSplitDivider(double x);
