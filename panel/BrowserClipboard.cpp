// The lighting panel's copy and paste in the browser. The browser hands its clipboard's text
// only to a paste event, which comes right after the Ctrl+V key press; that press waits in the
// panel's queue for ImGui's next frame, so the text is queued just before it (PanelInput).
// Copies are written to the browser's clipboard by the page, asynchronously; a refusal is
// printed in the console pane there.
#include "panel/BrowserClipboard.h"

#include <emscripten.h>
#include <imgui.h>

#include "panel/PanelInput.h"

namespace {

// The text last copied or pasted: what ImGui pastes.
std::string clipboard;

void setClipboard(const std::string& text) { clipboard = text; }

const char* getText(void*) { return clipboard.c_str(); }

void setText(void*, const char* text)
{
    clipboard = text ? text : "";
    EM_ASM({
        if (window.litsceneClipboard) window.litsceneClipboard.copy(UTF8ToString($0));
    }, clipboard.c_str());
}

}  // namespace

void useBrowserClipboard(ImGuiIO& io)
{
    io.GetClipboardTextFn = getText;
    io.SetClipboardTextFn = setText;
    io.ClipboardUserData = nullptr;
}

void browserPasted(const std::string& text) { queuePanelPaste(text, setClipboard); }
