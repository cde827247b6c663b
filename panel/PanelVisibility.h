// Whether the lighting panel is shown, and whether it must be drawn again: the state that the
// panel's life (LightingPanel) and the routing of its input (PanelInput) both read and change.
#pragma once

// Set while the panel is set up on a window (LightingPanel::Init to Shutdown): only then can
// it be shown.
void setPanelSetUp(bool setUp);
bool panelSetUp();

bool panelShown();
// Shows (when set up) or hides the panel. A panel shown afresh is drawn again, since what it
// shows may have changed while it was hidden.
void showPanel(bool show);

// An event went to ImGui: the panel is drawn again in the next few frames (ImGui settles
// hover and click states over two or three).
void notePanelEvent();
// True while such frames remain; takePanelFrame counts one off as it is drawn.
bool panelFramesPending();
void takePanelFrame();

// Hidden, with no frames pending, as at start-up (for tests and shutdown).
void resetPanelVisibility();
