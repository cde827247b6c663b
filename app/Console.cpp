#include "app/Console.h"

// Placeholder until the application shell lands.
void consolePrint(const char*, ...) {}
void onGlfwError(int, const char*) {}
