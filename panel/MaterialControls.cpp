// One material's colour pickers, shininess slider and two-sided switch, with their tips.
#include "panel/MaterialControls.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "panel/NumericFields.h"
#include "panel/PanelEdits.h"

namespace {

// The logarithmic scale gives low exponents, where the highlight changes most, more of the
// slider's length; without NoRoundToFormat a dragged value would be rounded to the one decimal
// that "%.1f" shows.
const ImGuiSliderFlags logSlider = ImGuiSliderFlags_Logarithmic | ImGuiSliderFlags_NoRoundToFormat;

// ImGui edits a float copy, and the record is written only when the picker reports a change, so a
// colour left alone is never rewritten from its rounded copy. The tip has to come straight after
// the picker, as panelTip asks about the last item.
void materialColour(phMaterialData& m, const char* label, MaterialColour which, const Vec3& colour,
                    const char* help)
{
    float c[3] = {static_cast<float>(colour.x), static_cast<float>(colour.y), static_cast<float>(colour.z)};
    if (ImGui::ColorEdit3(label, c, ImGuiColorEditFlags_Float)) editMaterialColour(m, which, Vec3(c[0], c[1], c[2]));
    panelTip(help);
}

}  // namespace

void panelTip(const char* text)
{
    if (!ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
    // A hovered colour swatch has already begun its own tooltip in this frame; without the
    // override flag this text would be added to that one.
    ImGui::BeginTooltipEx(ImGuiTooltipFlags_OverridePreviousTooltip, ImGuiWindowFlags_None);
    // The width follows the font: 28 x 13 = 364 pixels at a 13-pixel font.
    ImGui::PushTextWrapPos(ImGui::GetFontSize() * 28.0f);
    ImGui::TextUnformatted(text);
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
}

void materialControls(phMaterialData& m)
{
    materialColour(m, "emissive", MaterialColour::Emissive, m.EmissiveColor,
                   "Added as it is, lit or not: the object glows in it.");
    materialColour(m, "ambient", MaterialColour::Ambient, m.AmbientColor,
                   "Multiplies the global ambient and each light's ambient colour.");
    materialColour(m, "diffuse", MaterialColour::Diffuse, m.DiffuseColor,
                   "Multiplies max(n·l, 0) x light diffuse: the matte colour.");
    materialColour(m, "specular", MaterialColour::Specular, m.SpecularColor,
                   "Multiplies (r·v)^s x light specular: the colour of the highlights.");
    float shininess = m.SpecularExponent;
    // A double-click also reports a change: if its first click moved 32 to 50, the second puts 32
    // back and returns true, so the edit restores the record too.
    if (sliderFloat("shininess", &shininess, 0.0f, panelMaxExponent, "%.1f", logSlider))
        editMaterialShininess(m, shininess);
    panelTip("The exponent s in (r·v)^s, or (n·h)^s: the larger, the smaller and sharper the highlight.");
    bool twoSided = m.MaterialFlag;
    if (ImGui::Checkbox("two-sided lighting", &twoSided)) editMaterialTwoSided(m, twoSided);
    panelTip("Where the back of a surface is seen, its normal n is turned round before the lighting, so that "
             "the back is lit by the lights on its own side; without it the back shows the front's light. "
             "Back faces show with culling off (key C).");
}
