// The panel's view of the last shader reload: its messages with the lines that name a shader
// file and line first, wrapped to the pane, in a read-only text field that can be selected and
// copied.
#pragma once

#include <string>

struct ShaderReloadResult;

// The lines of text that start with FILE:LINE: (a file name without spaces, a line number),
// in their order, then the others in theirs. Every line ends with a newline.
std::string fileLinesFirst(const std::string& text);
// Each line broken where it would pass `width` pixels in the current ImGui font, after a word
// where it can (the space at the break goes), else within the word. Every line ends with a
// newline.
std::string wrapToWidth(const std::string& text, float width);
// True when the reload of `result` was made and failed, or the build at start-up failed
// (before set-up: false).
bool shaderReloadFailed(const ShaderReloadResult& result);
// The panel's top line for a failed `result`: the reload's, or the start-up build's.
const char* shaderFailureLine(const ShaderReloadResult& result);

// Between ImGui::NewFrame and ImGui::Render, in the panel's window: the pane for `result`,
// as tall as its text, but no lower than the bottom of the display.
void shaderMessagesPane(const ShaderReloadResult& result);
// Nothing shown in the pane yet (registered as "panel/ShaderPane").
void resetShaderPaneState();
