// The animation step, the body of one frame and the frame loop.
#pragma once

struct GLFWwindow;

// Adds animationRate to animationTime modulo 1, while runAnimation is set.
void advanceAnimation();
// The start of a frame: the panel's queued input, the animation's step, the clear, and the
// pixels a shown panel covers.
void beginFrame();
// What the lighting programs draw in a frame: the markers and the scene. The warm-up draws it
// too, into the back buffer that the next frame clears, with the animation where it stands.
void drawLitScene();
// One frame up to the swap: beginFrame, a model load's slice, the lit scene as the display
// shows it, the inspector, the light guides and the panel, and the GL errors reported.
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
