// The light sections: the first line of switches, the kind, then a control for each member of
// the member table that applies to the light's kind, every edit through the scene's edits (SceneEdits).
#include "panel/PanelLightsSection.h"

#include <imgui.h>

#include <string>

#include "lighting/phLightMembers.h"
#include "panel/NumericFields.h"
#include "panel/PanelControls.h"
#include "panel/PanelCurves.h"
#include "scene/SceneEdits.h"
#include "scene/SceneLightMembers.h"
#include "scene/SceneLights.h"
#include "scene/SceneSetup.h"
#include "resets/ResetRegistry.h"

namespace {

const LightKind lightKinds[] = {LightKind::Point, LightKind::Directional, LightKind::Spot};

const char* const kindHelp =
    "point: light from a position, in every direction. directional: parallel light from infinitely "
    "far away, along a direction; it has no position and is never attenuated. spot: a point light "
    "confined to a cone about its direction.";

// The keys 1 to 4 switch the first four lights.
const int keyedLights = 4;
const char* const keyedOnTip = "Whether the light shines at all; keys 1 to 4 switch lights 1 to 4.";

// Which light sections are open, by place in the table: the title changes with the kind, and
// the lights after a removed one move up, so ImGui's own state (kept by title) cannot follow.
bool lightOpen[phMaxLights] = {};
// A light just added: its section is scrolled to the top of the window when it is next drawn
// out of view.
int scrollToLight = -1;

// A change of the table is made after the sections are drawn: the sections drawn before it
// and after it then show the same lights.
struct LightChange {
    int remove = -1;
    int add = -1;  // a LightKind, or -1
};

phLightMember member(int k) { return static_cast<phLightMember>(k); }

const char* tipFor(int light, phLightMember m, LightKind kind)
{
    const phLightMemberInfo& row = phLightMembers[m];
    if (m == phLightIsEnabled && light < keyedLights) return keyedOnTip;
    return (row.altKinds & lightKindBit(kind)) != 0 ? row.altTip : row.tip;
}

void kindCombo(int i, LightKind kind)
{
    if (ImGui::BeginCombo("kind", lightKindName(kind))) {
        for (LightKind k : lightKinds)
            if (ImGui::Selectable(lightKindName(k), k == kind) && k != kind) editLightKind(i, k);
        ImGui::EndCombo();
    }
    panelTip(kindHelp);
}

// The switches on one line; one that does not apply to the kind is greyed out.
void switchLine(int i, LightKind kind)
{
    bool first = true;
    for (int k = 0; k < phLightRecordMemberCount; k++) {
        const phLightMember m = member(k);
        if (lightMemberShape(m) != LightMemberShape::Switch) continue;
        if (!first) ImGui::SameLine();
        first = false;
        bool on = lightSwitch(sceneLights[i], m);
        ImGui::BeginDisabled(!lightMemberApplies(m, kind));
        if (ImGui::Checkbox(phLightMembers[m].label, &on)) editLightSwitch(i, m, on);
        ImGui::EndDisabled();
        panelTip(tipFor(i, m, kind));
    }
}

void numberControl(int i, phLightMember m)
{
    const phLightMemberInfo& row = phLightMembers[m];
    float value = static_cast<float>(lightNumber(sceneLights[i], m));
    const float lo = static_cast<float>(row.lo), hi = static_cast<float>(row.hi);
    bool changed = false;
    switch (row.control) {
    case phLightControl::Drag: changed = ImGui::DragFloat(row.label, &value, row.step, lo, hi, row.format); break;
    case phLightControl::Slider: changed = sliderFloat(row.label, &value, lo, hi, row.format); break;
    case phLightControl::LogSlider: changed = sliderFloat(row.label, &value, lo, hi, row.format, panelLogSlider); break;
    case phLightControl::None: break;
    }
    if (changed) editLightNumber(i, m, value);
}

void vectorControl(int i, phLightMember m)
{
    const phLightMemberInfo& row = phLightMembers[m];
    Floats3 v = toFloats(lightVector(sceneLightTable[i], sceneLights[i], m));
    const bool changed = row.value == phLightValue::Colour
                             ? ImGui::ColorEdit3(row.label, v.v, panelColourFlags)
                             : ImGui::DragFloat3(row.label, v.v, row.step, static_cast<float>(row.lo),
                                                 static_cast<float>(row.hi));
    if (changed) editLightVector(i, m, toVec3(v));
}

// The controls of the members a point light has (pointPart), or of the others: the direction
// and the cone.
void memberControls(int i, LightKind kind, bool pointPart)
{
    for (int k = 0; k < phLightRecordMemberCount; k++) {
        const phLightMember m = member(k);
        const LightMemberShape shape = lightMemberShape(m);
        if (shape == LightMemberShape::Switch || shape == LightMemberShape::None) continue;
        if (((phLightMembers[m].kinds & phPointLight) != 0) != pointPart || !lightMemberApplies(m, kind)) continue;
        if (shape == LightMemberShape::Vector) vectorControl(i, m);
        else numberControl(i, m);
        panelTip(tipFor(i, m, kind));
    }
}

void lightSection(int i, LightChange& change)
{
    ImGui::SetNextItemOpen(lightOpen[i]);
    lightOpen[i] = ImGui::CollapsingHeader(sceneLightTitle(i).c_str());
    if (scrollToLight == i) {
        if (!ImGui::IsItemVisible()) ImGui::SetScrollHereY(0.0f);
        scrollToLight = -1;
    }
    if (!lightOpen[i]) return;
    ImGui::PushID(i);
    const LightKind kind = sceneLightTable[i].kind;
    switchLine(i, kind);
    ImGui::SameLine();
    if (ImGui::SmallButton("remove")) change.remove = i;
    panelTip("Removes this light; the lights after it move up one place, and keys 1 to 4 follow the new "
             "numbers.");
    kindCombo(i, kind);
    // A kind changed in the combo shows its own controls from this frame on.
    memberControls(i, sceneLightTable[i].kind, true);
    memberControls(i, sceneLightTable[i].kind, false);
    attenuationCurve(i);
    spotCurve(i);
    ImGui::PopID();
}

void addLightButton(LightChange& change)
{
    const bool full = sceneLightCount() >= phMaxLights;
    ImGui::BeginDisabled(full);
    if (ImGui::Button("Add light")) ImGui::OpenPopup("add light");
    ImGui::EndDisabled();
    const std::string most = std::to_string(phMaxLights);
    panelTip((full ? "There are " + most + " lights, as many as the shaders take."
                   : "A point, a directional or a spot light, up to " + most + " lights in all.")
                 .c_str());
    if (ImGui::BeginPopup("add light")) {
        for (LightKind k : lightKinds)
            if (ImGui::Selectable(lightKindName(k))) change.add = static_cast<int>(k);
        ImGui::EndPopup();
    }
}

}  // namespace

void lightsSection()
{
    // "Add light" above the lights, where it stays however many sections are open below.
    LightChange change;
    addLightButton(change);
    for (int i = 0; i < sceneLightCount(); i++) lightSection(i, change);
    if (change.remove >= 0 && editRemoveLight(change.remove)) {
        for (int i = change.remove; i + 1 < phMaxLights; i++) lightOpen[i] = lightOpen[i + 1];
        lightOpen[phMaxLights - 1] = false;
    }
    if (change.add >= 0) {
        const int added = editAddLight(static_cast<LightKind>(change.add));
        if (added >= 0) lightOpen[added] = true;  // its section opens, to set it at once
        scrollToLight = added;
    }
}

void resetLightsSection()
{
    for (bool& open : lightOpen) open = false;
    scrollToLight = -1;
}

namespace {
const ResetRegistration registration("panel/PanelLightsSection", resetLightsSection);
}
