// onKey, the GLFW key callback of every command of the demo.
#pragma once

struct GLFWwindow;

// GLFW key callback: every command of the demo.
void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);
