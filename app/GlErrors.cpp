#include "app/GlErrors.h"

// Placeholder until the application shell lands.
const char* const glErrorNames[8] = {};
bool checkGlErrors() { return false; }
