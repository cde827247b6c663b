// The animation step, the body of one frame and the frame loop.
#pragma once

struct GLFWwindow;

// Adds animationRate to animationTime modulo 1, while runAnimation is set.
void advanceAnimation();
// One frame up to the swap: the panel's queued input, advance the animation, clear, draw the
// light markers and the scene, report GL errors.
void drawFrame();
// After lighting variants were built: draws the lit scene with one of them or the general
// program in one culling state, unseen, so that llvmpipe compiles its code now rather than at a
// later key or panel switch (warmUpProgramVariants; sixteen calls do all). False when there was
// nothing to do.
bool warmUpLighting();
// Draws, swaps and waits for events until the window is asked to close, or until
// frameLimit frames are drawn when it is positive; returns the number of frames drawn.
// Frames start on a 1/60 s grid (paceNextFrame).
long runFrameLoop(GLFWwindow* window, long frameLimit = 0);

#ifdef __EMSCRIPTEN__
// The browser's frame loop (app/BrowserFrameLoop.cpp): the browser calls each frame when the
// display wants one. It ends the program as runLitscene does when the window is asked to close.
void runBrowserFrameLoop(GLFWwindow* window);
// The browser loop's frame: drawFrame, its glGetError checks skipped when it repeats a frame
// whose checks found nothing.
void drawCheckedFrame();
#endif
