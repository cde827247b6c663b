#include "app/ViewProjection.h"

// Placeholder until the application shell lands.
double viewAzimuth = 0.0;
double viewElevation = 0.25;
double viewDistance = 0.0;
Mat4 viewMatrix;
Mat4 projMatrix;
void updateViewMatrix() {}
void updateProjection() {}
void applyFramebufferSize(int, int) {}
void onFramebufferSize(GLFWwindow*, int, int) {}
