// Tooltips and float triples for the panel's sections.
#include "panel/PanelControls.h"

#include <imgui_internal.h>

void panelTip(const char* text)
{
    // AllowWhenDisabled lets a greyed-out control show its tip too. The test is on the last item
    // submitted, so the call belongs right after the control.
    if (!ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
    ImGui::BeginTooltipEx(ImGuiTooltipFlags_OverridePreviousTooltip, ImGuiWindowFlags_None);
    // 28 font sizes: 364 pixels for a 13-pixel font.
    ImGui::PushTextWrapPos(ImGui::GetFontSize() * 28.0f);
    ImGui::TextUnformatted(text);
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
}

Floats3 toFloats(const Vec3& c)
{
    return Floats3{{static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z)}};
}

Vec3 toVec3(const Floats3& f) { return Vec3(f.v[0], f.v[1], f.v[2]); }
