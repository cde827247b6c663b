#pragma once

struct GLFWwindow;

// GLFW key callback: every command of the demo.
void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);

// The display commands of the keys W, C and M, shared with the lighting panel.
// meshResolution = n clamped to 3..80, then the ripple surface is rebuilt at once and the
// sphere and cylinder are marked to rebuild at their next draw.
void setMeshResolution(int n);
// Polygons as lines (true) or filled.
void setWireframeMode(bool on);
// Back-face culling on or off.
void setCullBackFaces(bool on);
