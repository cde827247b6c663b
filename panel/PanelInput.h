// Sharing the window's keyboard and mouse between the lighting panel and the demo.
#pragma once

struct GLFWwindow;

// True when an event belongs to the panel alone: the panel is shown and ImGui wants that
// device (a focused text field, the pointer over the panel or a drag that began on it).
bool panelCapturesInput(bool panelVisible, bool imguiWantsDevice);

// Puts the panel's callbacks in front of those already registered on the window (the demo's
// key and mouse handlers): every event goes to ImGui's GLFW back end, F1 shows or hides the
// panel, the demo's key handler gets a key unless the panel captures the keyboard, and the
// demo's mouse handler gets every mouse event and asks LightingPanel::WantsMouse itself.
void installPanelCallbacks(GLFWwindow* window);
// Gives the window back the callbacks it had before installPanelCallbacks.
void removePanelCallbacks(GLFWwindow* window);
