// runLitscene and the steps of start-up it takes, in order.
#pragma once

struct GLFWwindow;

// The whole program: start-up, frame loop and shutdown. Returns main's exit status.
int runLitscene();

// The steps of start-up, in the order runLitscene takes them.

// The 800 x 600 window "Phong Demo" with an OpenGL 3.3 core, forward-compatible context;
// nullptr when it cannot be made. The hints are set only when GLFW is initialised.
GLFWwindow* createMainWindow(bool glfwReady);
// The framebuffer-size and key callbacks, and no other.
void registerWindowCallbacks(GLFWwindow* window);
// Depth test with GL_LEQUAL, polygon mode after wireframeMode, culling after cullBackFaces.
void setFixedGlState();
// Viewport, stored size and projection for the window's real framebuffer size.
void applyInitialFramebufferSize(GLFWwindow* window);
