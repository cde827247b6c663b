#include "app/Keyboard.h"

// Placeholder until the application shell lands.
void onKey(GLFWwindow*, int, int, int, int) {}
