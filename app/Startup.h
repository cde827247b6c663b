// runLitscene and the steps of start-up it takes, in order.
#pragma once

struct GLFWwindow;

#include <string>

// The whole program: start-up, frame loop and shutdown. Returns main's exit status. With a
// setup file, that setup is loaded before the first frame (a file that cannot be loaded is
// reported and the program starts as without one). With a model file, that model is shown
// (after the setup, in place of the setup's model; one that cannot be read is reported and
// the scene is as without it).
int runLitscene(const std::string& setupFile = std::string(), const std::string& modelFile = std::string());

// The steps of start-up, in the order runLitscene takes them.

// The 800 x 600 window "Phong Demo" with an OpenGL 3.3 core, forward-compatible context;
// nullptr when it cannot be made. The hints are set only when GLFW is initialised.
GLFWwindow* createMainWindow(bool glfwReady);
// The framebuffer-size, key and file-drop callbacks.
void registerWindowCallbacks(GLFWwindow* window);
// Depth test with GL_LEQUAL, polygon mode after wireframeMode, culling after cullBackFaces.
void setFixedGlState();
// Viewport, stored size and projection for the window's real framebuffer size.
void applyInitialFramebufferSize(GLFWwindow* window);
