// LightingPanel in the web build: there is no Dear ImGui in the browser, so the page's HTML
// panel (web/page.js, through web/PageExports.cpp) makes the same edits, and the window has
// no panel of its own to set up, draw or give the mouse to.
#include "panel/LightingPanel.h"

void LightingPanel::Init(GLFWwindow*) {}
void LightingPanel::Shutdown() {}
bool LightingPanel::Initialised() { return false; }
bool LightingPanel::Visible() { return false; }
bool LightingPanel::WantsMouse() { return false; }
void LightingPanel::SetVisible(bool) {}
void LightingPanel::StartFrame() {}
void LightingPanel::PrepareFrame() {}
void LightingPanel::FrameShown(double) {}
void LightingPanel::Frame() {}
void LightingPanel::NoteInput() {}
