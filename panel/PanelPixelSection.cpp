// The "Pixel" section: the inspection's text, the computed and the on-screen colour side by
// side as swatches, and a note when the shaders no longer give what the shipped equations do.
#include "panel/PanelPixelSection.h"

#include <imgui.h>

#include <string>

#include "scene/PixelProbe.h"
#include "resets/ResetRegistry.h"

namespace {

const ImVec4 noteColour(1.0f, 0.75f, 0.3f, 1.0f);
unsigned long shownSerial = 0;  // the inspection the section last opened for

void swatch(const char* id, const int c[3])
{
    ImGui::ColorButton(id, ImVec4(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f), ImGuiColorEditFlags_NoTooltip);
}

}  // namespace

void pixelSection()
{
    const PixelInspection* p = currentInspection();
    if (!p) return;
    if (p->serial != shownSerial) ImGui::SetNextItemOpen(true);  // each new inspection opens it
    shownSerial = p->serial;
    if (!ImGui::CollapsingHeader("Pixel")) return;
    const InspectionText text = inspectionText(*p);
    // Long lines wrap, so that the panel does not grow over the scene being inspected.
    ImGui::PushTextWrapPos(ImGui::GetFontSize() * 25.0f);
    ImGui::TextUnformatted(text.title.c_str());
    for (const std::string& line : text.point) ImGui::TextUnformatted(line.c_str());
    if (!text.material.empty() && ImGui::TreeNode("material")) {
        for (const std::string& line : text.material) ImGui::TextUnformatted(line.c_str());
        ImGui::TreePop();
    }
    for (size_t i = 0; i < text.lights.size(); i++) {
        const InspectionText::Light& light = text.lights[i];
        if (light.terms.empty()) {
            ImGui::TextDisabled("%s", light.heading.c_str());
            continue;
        }
        // Open where the light adds something to the pixel, so that the section stays short.
        const LightTerms& t = p->terms.lights[i];
        const bool adds = t.ambient.Length() + t.diffuse.Length() + t.specular.Length() > 0.0;
        if (!ImGui::TreeNodeEx(light.heading.c_str(), adds ? ImGuiTreeNodeFlags_DefaultOpen : 0)) continue;
        for (const std::string& term : light.terms) ImGui::TextUnformatted(term.c_str());
        ImGui::TreePop();
    }
    for (const std::string& line : text.sums) ImGui::TextUnformatted(line.c_str());
    swatch("computed", p->computed);
    ImGui::SameLine();
    ImGui::Text("computed %d %d %d", p->computed[0], p->computed[1], p->computed[2]);
    ImGui::SameLine();
    swatch("on screen", p->onScreen);
    ImGui::SameLine();
    ImGui::Text("on screen %d %d %d", p->onScreen[0], p->onScreen[1], p->onScreen[2]);
    if (!text.shown.empty())
        ImGui::TextColored(noteColour, "%s", text.shown.c_str());
    else if (p->difference > inspectTolerance)
        ImGui::TextColored(noteColour, "computed with the shipped equations; your shaders differ here by %d/255",
                           p->difference);
    ImGui::TextDisabled("Right-click the scene to inspect another pixel.");
    ImGui::PopTextWrapPos();
}

void resetPanelPixelSectionState() { shownSerial = 0; }

namespace {
const ResetRegistration registration("panel/PanelPixelSection", resetPanelPixelSectionState);
}
