// Where the lighting panel's controls are, for the browser tests: ImGui's item hooks, on only
// once the page has asked, keep each labelled control's rectangle from the panel's latest
// drawing, so that a test clicks "emissive" wherever the panel puts it.
#include <emscripten.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

#include "panel/LightingPanel.h"

namespace {

struct PanelItem {
    ImGuiID id;
    ImRect rect, window;  // the control's and its window's
    std::string label;
};

// The items of ImGui's latest frame, in drawing order. The page asks between the browser's
// frames, when the panel's latest ImGui frame is whole.
std::vector<PanelItem> items;
int itemsFrame = -1;

}  // namespace

// ImGui calls these for every item while ImGuiContext::TestEngineHookItems is set.
void ImGuiTestEngineHook_ItemAdd(ImGuiContext* ctx, const ImRect& bb, ImGuiID id)
{
    if (ctx->FrameCount != itemsFrame) {
        items.clear();
        itemsFrame = ctx->FrameCount;
    }
    const ImRect window = ctx->CurrentWindow ? ctx->CurrentWindow->Rect() : ImRect();
    items.push_back(PanelItem{id, bb, window, std::string()});
}

void ImGuiTestEngineHook_ItemInfo(ImGuiContext*, ImGuiID id, const char* label, ImGuiItemStatusFlags)
{
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->id == id) {
            it->label = label ? label : "";
            return;
        }
}

void ImGuiTestEngineHook_Log(ImGuiContext*, const char*, ...) {}

const char* ImGuiTestEngine_FindItemDebugLabel(ImGuiContext*, ImGuiID) { return nullptr; }

extern "C" {

// The first control labelled `label` (as given to ImGui, "##" part included) in the panel's
// latest drawing: components 0 to 3 are its rectangle (x0, y0, x1, y1, in canvas pixels from
// the top left), 4 to 7 its window's; -1 while there is none. The first call turns the hooks
// on and has the panel drawn again.
EMSCRIPTEN_KEEPALIVE double litscene_panel_item(const char* label, int component)
{
    ImGuiContext* ctx = ImGui::GetCurrentContext();
    if (!ctx || !label || component < 0 || component > 7) return -1.0;
    if (!ctx->TestEngineHookItems) {
        ctx->TestEngineHookItems = true;
        LightingPanel::NoteInput();
        return -1.0;
    }
    for (const PanelItem& item : items)
        if (item.label == label) {
            const float v[8] = {item.rect.Min.x,   item.rect.Min.y,   item.rect.Max.x,   item.rect.Max.y,
                                item.window.Min.x, item.window.Min.y, item.window.Max.x, item.window.Max.y};
            return v[component];
        }
    return -1.0;
}

}  // extern "C"
