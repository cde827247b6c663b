#include "app/FrameLoop.h"

// Placeholder until the application shell lands.
void drawFrame() {}
void runFrameLoop(GLFWwindow*) {}
