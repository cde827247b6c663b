// The lighting panel's copy and paste in the browser: ImGui's clipboard is the browser's.
#pragma once

#include <string>

struct ImGuiIO;

// Points ImGui's clipboard functions here (after the GLFW back end has set its own, which in
// the browser keep a text of their own that nothing else sees). A copy (Ctrl+C in a field,
// "Copy messages") goes on to the page (window.litsceneClipboard.copy), which writes it to the
// browser's clipboard; a paste gives the text of the browser's last paste event.
void useBrowserClipboard(ImGuiIO& io);

// The text of a paste event on the canvas: what ImGui pastes at the Ctrl+V that caused it.
void browserPasted(const std::string& text);
