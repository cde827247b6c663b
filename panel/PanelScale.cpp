// Rebuilding ImGui's font and style for the panel's scale.
#include "panel/PanelScale.h"
#include "resets/ResetRegistry.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <cmath>

namespace {

const float defaultFontPixels = 13.0f;  // ImGui's own font at scale 1

float wanted = 1.0f;
float applied = 1.0f;
ImGuiStyle startStyle;
bool startStyleKept = false;

}  // namespace

void requestPanelScale(float scale) { wanted = std::isfinite(scale) && scale > 0.0f ? scale : 1.0f; }

float panelScale() { return applied; }

float panelFontPixels() { return defaultFontPixels * applied; }

bool applyPanelScale()
{
    if (wanted == applied || !ImGui::GetCurrentContext()) return false;
    // The start style is the one in use before the first change.
    if (!startStyleKept) {
        startStyle = ImGui::GetStyle();
        startStyleKept = true;
    }
    ImGuiStyle& style = ImGui::GetStyle();
    style = startStyle;
    if (wanted != 1.0f) style.ScaleAllSizes(wanted);
    // The font drawn at its size in pixels, not a small one magnified: sharp at every scale.
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    ImFontConfig config;
    config.SizePixels = defaultFontPixels * wanted;
    io.Fonts->AddFontDefault(&config);
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
    applied = wanted;
    return true;
}

void forgetPanelScale()
{
    wanted = applied = 1.0f;
    startStyleKept = false;
}

void resetPanelScaleState()
{
    wanted = 1.0f;
    // With ImGui set up, its fonts and style are at the applied scale: the next
    // applyPanelScale brings them back to 1. Without it there is nothing to bring back.
    if (!ImGui::GetCurrentContext()) {
        applied = 1.0f;
        startStyle = ImGuiStyle{};
        startStyleKept = false;
    }
}

namespace {
const ResetRegistration registration("panel/PanelScale", resetPanelScaleState);
}
