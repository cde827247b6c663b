#pragma once

#include "math/Mat4.h"

struct GLFWwindow;

// The camera orbits the pivot (0, 3.5, 0).
extern double viewAzimuth;    // radians, kept in [-pi, pi]
extern double viewElevation;  // radians, kept within +-(pi/2 - 0.05)
extern double viewDistance;   // beyond the base distance 29, kept in [-15, 50]
extern Mat4 viewMatrix;       // world to eye
extern Mat4 projMatrix;       // perspective projection

// The three view values back to their start values and viewMatrix rebuilt from them
// (for tests, through resetAppState).
void resetViewState();
// Rebuilds viewMatrix from the three view values.
void updateViewMatrix();
// Rebuilds projMatrix from the stored size and distance and uploads it to both programs.
void updateProjection();
// Viewport to width x height, stored size with 0 replaced by 1, then updateProjection().
void applyFramebufferSize(int width, int height);
// GLFW framebuffer-size callback.
void onFramebufferSize(GLFWwindow* window, int width, int height);
