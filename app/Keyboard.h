#pragma once

struct GLFWwindow;

// F and Shift+F scale animationRate by sqrt(0.5) and sqrt(2) within these bounds; a press that
// would leave them changes nothing. From the start value 0.01 the steps reach 0.01 * 2^-19.5
// (39 presses of F) and 0.01 * 2^10.5 (21 presses of Shift+F). The bounds lie well between two
// steps, so rounding never decides whether a step is taken, and each step is undone by the
// other key. The rate stays finite and positive, and the phase in [0, 1).
constexpr double minAnimationRate = 1e-8;
constexpr double maxAnimationRate = 16.0;

// GLFW key callback: every command of the demo.
void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);
