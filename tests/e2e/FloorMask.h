// The pixels of a frame that the floor's animation may change, as the golden pictures are
// compared outside them: where the floor itself is drawn in some frame of a whole animation
// period (an object-id pass after each frame), and, next to those, the pixels whose colour the
// animation changes (an edge pixel that the two passes round apart). An object standing on the
// floor never changes colour and is never the floor: it stays outside the mask.
#pragma once

#include <vector>

class TestFramebuffer;

struct FloorMask {
    // One byte a pixel, rows bottom-up as the framebuffer has them: 1 masked, 0 compared.
    std::vector<unsigned char> masked;
    // The first frame's object-id pass: the row drawn frontmost at each pixel, or
    // noObjectPicked.
    std::vector<int> firstRows;
    // Pixels whose colour changed in some frame and that are neither the floor nor next to it:
    // what else the animation moves (none in the demo's scene).
    long changedElsewhere = 0;
};

// The scene set up as the program sets it up, drawing into framebuffer (bound) at its size.
void setUpSceneIn(const TestFramebuffer& framebuffer);

// Draws `frames` frames with the real frame body into framebuffer (bound, with the scene set
// up), after a first one, and gives their mask. The animation runs on from where it stood.
FloorMask animatedFloorMask(const TestFramebuffer& framebuffer, int frames);
