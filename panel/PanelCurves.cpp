// The curves: ImGui plot lines of samples of the lighting model's factors, with vertical marks.
#include "panel/PanelCurves.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "lighting/LightingModel.h"
#include "panel/PanelScale.h"
#include "scene/PixelProbe.h"
#include "scene/SceneLights.h"
#include "scene/SceneSetup.h"

namespace {

constexpr int samples = 61;
constexpr double maxDistance = 30.0;
constexpr double maxAngle = 90.0;
const ImU32 markColour = IM_COL32(255, 200, 80, 255);
const ImU32 inspectedColour = IM_COL32(120, 220, 255, 255);
const ImVec4 blinnColour(0.4f, 0.8f, 1.0f, 1.0f);

ImVec2 plotSize() { return ImVec2(170.0f * panelScale(), 50.0f * panelScale()); }

// A vertical line over the plot just drawn at `at` of [0, range].
void mark(double at, double range, ImU32 colour)
{
    // The negated form also turns away a NaN, which fails both comparisons.
    if (!(at >= 0.0 && at <= range)) return;
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    const float x = a.x + static_cast<float>(at / range) * (b.x - a.x);
    ImGui::GetWindowDrawList()->AddLine(ImVec2(x, a.y), ImVec2(x, b.y), colour, 1.5f);
}

// The inspection's terms of light i, or null when it has none for that light.
const LightTerms* inspectedLight(int light)
{
    const PixelInspection* p = currentInspection();
    // The order counts: p is tested before its terms are read, and the index is checked against
    // both ends before the next line uses it as a subscript. The result points into the inspection
    // itself, so the callers use it at once and do not keep it.
    if (!p || !p->terms.hasNormal || light < 0 || light >= p->terms.lightCount) return nullptr;
    return p->terms.lights[light].used ? &p->terms.lights[light] : nullptr;
}

}  // namespace

void attenuationCurve(int i)
{
    // The range test has to come first, since the kind test already indexes sceneLightTable with
    // i.
    if (i < 0 || i >= sceneLightCount() || sceneLightTable[i].kind == LightKind::Directional) return;
    const phLightData& light = sceneLights[i];
    float values[samples];
    for (int k = 0; k < samples; k++) {
        // maxDistance is a double, so the division keeps its fraction: k = 1 gives 30 * 1 / 60 =
        // 0.5, and k = 60 gives exactly 30.
        const double d = maxDistance * k / (samples - 1);
        values[k] = light.IsAttenuated ? static_cast<float>(attenuationAt(light.ConstantAttenuation,
                                                                          light.LinearAttenuation,
                                                                          light.QuadraticAttenuation, d))
                                       : 1.0f;
    }
    // The factor falls with d: the first sample is the largest. A tenth more above it, so that
    // a flat line at 1 (no attenuation) shows below the plot's edge.
    ImGui::PlotLines("attenuation", values, samples, 0, "d 0 to 30", 0.0f, 1.1f * std::max(1.0f, values[0]),
                     plotSize());
    // mark() measures the last item submitted, so no other item may come between the plot and this
    // call. A distance beyond 30 gets no mark.
    if (const LightTerms* t = inspectedLight(i)) mark(t->distance, maxDistance, inspectedColour);
    // The mark goes straight to the draw list and is not an item, so this still asks about the
    // plot.
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip(light.IsAttenuated ? "1/(c + l·d + q·d²) against d from 0 to 30; the blue mark is the "
                                               "inspected pixel's d."
                                             : "Not attenuated: the factor is 1 at every distance.");
}

void spotCurve(int i)
{
    if (i < 0 || i >= sceneLightCount() || sceneLightTable[i].kind != LightKind::Spot) return;
    const phLightData& light = sceneLights[i];
    float values[samples];
    // k = 20 samples 90 * 20 / 60 = 30 degrees. A cut-off between two samples shows as a slope
    // over one 1.5-degree step, while the mark below is given the exact angle.
    for (int k = 0; k < samples; k++)
        values[k] = static_cast<float>(spotFactorAt(maxAngle * k / (samples - 1), light.SpotCosCutoff,
                                                    light.SpotExponent));
    ImGui::PlotLines("spot factor", values, samples, 0, "angle 0 to 90", 0.0f, 1.1f, plotSize());
    // The record holds the cut-off as a cosine, so 0.5 becomes 60 degrees. The clamp keeps a
    // cosine just past 1 from making acos return NaN. A cosine below 0 means an angle over 90,
    // which mark() leaves out.
    mark(std::acos(std::clamp(static_cast<double>(light.SpotCosCutoff), -1.0, 1.0)) * 180.0 / M_PI, maxAngle,
         markColour);
    if (const LightTerms* t = inspectedLight(i)) mark(t->spotAngle, maxAngle, inspectedColour);
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("cos(angle)^exponent inside the cone, 0 outside, against the angle from the axis (0 to "
                          "90 degrees); the orange mark is the cut-off, the blue one the inspected pixel.");
}

void specularLobeCurve(const phMaterialData& m)
{
    float phong[samples], blinn[samples];
    for (int k = 0; k < samples; k++) {
        const double angle = maxAngle * k / (samples - 1);
        phong[k] = static_cast<float>(specularLobeAt(angle, m.SpecularExponent));
        // Half the angle between r and v stands for the one between n and h. At 60 degrees with an
        // exponent of 2, Phong's value is cos(60)^2 = 0.25 and this one cos(30)^2 = 0.75.
        blinn[k] = static_cast<float>(specularLobeAt(angle / 2.0, m.SpecularExponent));
    }
    // Blinn-Phong's in blue first, Phong's over it on a clear background.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::PushStyleColor(ImGuiCol_PlotLines, blinnColour);
    // The ## hides this label but still gives the plot an ID, so only the second plot's label is
    // drawn.
    ImGui::PlotLines("##blinn", blinn, samples, 0, nullptr, 0.0f, 1.1f, plotSize());
    ImGui::PopStyleColor();
    // The first plot moved the cursor on. Going back to its corner, with the same size and the
    // same 0 to 1.1 scale, lays the two curves over each other.
    ImGui::SetCursorScreenPos(at);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(0, 0, 0, 0));
    ImGui::PlotLines("specular lobe", phong, samples, 0, "angle r,v 0 to 90", 0.0f, 1.1f, plotSize());
    ImGui::PopStyleColor();
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("cos^s against the angle between r and v (0 to 90 degrees): Phong's (r·v)^s, and in blue "
                          "Blinn-Phong's (n·h)^s, whose angle is about half as large, so its highlight is wider.");
}
