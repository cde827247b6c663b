// The time of the user's last action.
#include "app/InputQuiet.h"
#include "resets/ResetRegistry.h"

#include <GLFW/glfw3.h>

namespace {
double lastInputAt = 0.0;
}  // namespace

void noteUserInput() { lastInputAt = glfwGetTime(); }

double secondsSinceUserInput() { return glfwGetTime() - lastInputAt; }

void resetInputQuietState() { lastInputAt = 0.0; }

namespace {
const ResetRegistration registration("app/InputQuiet", resetInputQuietState);
}
