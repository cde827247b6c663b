// The panel's view of the last shader reload.
#include "panel/ShaderPane.h"
#include "resets/ResetRegistry.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "scene/ShaderReload.h"

namespace {

bool startsWithFileLine(const std::string& line)
{
    const std::size_t colon = line.find(':');
    if (colon == 0 || colon == std::string::npos) return false;
    for (std::size_t i = 0; i < colon; i++)
        if (std::isspace(static_cast<unsigned char>(line[i]))) return false;
    std::size_t i = colon + 1;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) i++;
    return i > colon + 1 && i < line.size() && line[i] == ':';
}

}  // namespace

std::string wrapToWidth(const std::string& text, float width)
{
    const ImFont* font = ImGui::GetFont();
    const float scale = ImGui::GetFontSize() / font->FontSize;
    std::string wrapped;
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end) {
        const char* lineEnd = std::find(p, end, '\n');
        while (p < lineEnd) {
            const char* cut = font->CalcWordWrapPositionA(scale, p, lineEnd, width);
            if (cut <= p) cut = p + 1;  // a character wider than the pane
            wrapped.append(p, cut);
            p = cut;
            if (p < lineEnd) {
                wrapped += '\n';
                while (p < lineEnd && *p == ' ') p++;
            }
        }
        wrapped += '\n';
        p = lineEnd + 1;
    }
    return wrapped;
}

namespace {

// The text shown, made again only when the messages or the pane's width change.
struct PaneText {
    std::string source;
    float width = -1.0f;
    std::string shown;
    int lines = 0;
};
PaneText pane;

}  // namespace

std::string fileLinesFirst(const std::string& text)
{
    std::string first, rest;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        (startsWithFileLine(line) ? first : rest) += line + "\n";
        start = end + 1;
    }
    return first + rest;
}

bool shaderReloadFailed(const ShaderReloadResult& result) { return !result.ok && !result.messages.empty(); }

const char* shaderFailureLine(const ShaderReloadResult& result)
{
    return result.atStart ? "Shaders failed to build at start: see \"Shaders\" below."
                          : "Shader reload failed: see \"Shaders\" below.";
}

void shaderMessagesPane(const ShaderReloadResult& result)
{
    const ImGuiStyle& style = ImGui::GetStyle();
    // The whole width of the window: the pane has no label beside it.
    const float width = ImGui::GetContentRegionAvail().x;
    const float textWidth = width - 2.0f * style.FramePadding.x - style.ScrollbarSize;
    if (pane.source != result.messages || pane.width != textWidth) {
        pane.source = result.messages;
        pane.width = textWidth;
        pane.shown = wrapToWidth(fileLinesFirst(result.messages), textWidth);
        pane.lines = static_cast<int>(std::count(pane.shown.begin(), pane.shown.end(), '\n'));
    }
    // As tall as the text, but ending above the display's bottom edge; never under four lines
    // (the window scrolls when its other sections leave no room).
    const float lineHeight = ImGui::GetTextLineHeight();
    const float textHeight = pane.lines * lineHeight + 2.0f * style.FramePadding.y;
    const float room = ImGui::GetIO().DisplaySize.y - ImGui::GetCursorScreenPos().y - style.WindowPadding.y -
                       style.ItemSpacing.y - ImGui::GetFrameHeight();
    const float height = std::max(4.0f * lineHeight + 2.0f * style.FramePadding.y, std::min(textHeight, room));
    // Read-only: the buffer is never written.
    ImGui::InputTextMultiline("##shader messages", pane.shown.data(), pane.shown.size() + 1, ImVec2(width, height),
                              ImGuiInputTextFlags_ReadOnly);
    if (ImGui::Button("Copy messages")) ImGui::SetClipboardText(result.messages.c_str());
}

void resetShaderPaneState() { pane = PaneText{}; }

namespace {
const ResetRegistration registration("panel/ShaderPane", resetShaderPaneState);
}
