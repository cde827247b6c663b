// The projection half of the camera and the framebuffer-size handling.
#pragma once

#include "math/Mat4.h"
#include "render/ViewMatrix.h"

struct GLFWwindow;

// Rebuilds projMatrix (render/ViewMatrix.h) from the stored size and distance and uploads it to both programs.
void updateProjection();
// Viewport to width x height, stored size with 0 replaced by 1, then updateProjection().
void applyFramebufferSize(int width, int height);
// GLFW framebuffer-size callback.
void onFramebufferSize(GLFWwindow* window, int width, int height);
