// Creation of a window with the OpenGL 3.3 core context that every program here draws with.
#pragma once

struct GLFWwindow;

// A width x height window titled title with an OpenGL 3.3 core, forward-compatible context,
// made from GLFW's default hints; hidden unless visible. GLFW must be initialised.
// nullptr when the window cannot be made.
GLFWwindow* createCoreWindow(int width, int height, const char* title, bool visible = true);
