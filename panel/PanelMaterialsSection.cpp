// The "Materials" section: each object's own material, and a copy of it to every object.
#include "panel/PanelMaterialsSection.h"

#include <imgui.h>

#include <string>

#include "panel/NumericFields.h"
#include "panel/PanelControls.h"
#include "panel/PanelCurves.h"
#include "scene/SceneEdits.h"
#include "scene/PanelClamp.h"
#include "scene/SceneObjects.h"
#include "scene/SceneSetup.h"

namespace {

// The colours' edits go by MaterialColour, in the order of the material member table.
static_assert(int(MaterialColour::Emissive) == phMaterialEmissiveColor &&
                  int(MaterialColour::Ambient) == phMaterialAmbientColor &&
                  int(MaterialColour::Diffuse) == phMaterialDiffuseColor &&
                  int(MaterialColour::Specular) == phMaterialSpecularColor,
              "MaterialColour follows PH_MATERIAL_MEMBERS");

// A member's control by the member table, chosen by the member's type: a colour edit, the
// shininess slider, the two-sided switch.
void materialControl(phMaterialData& m, phMaterialMember member, const Vec3& colour)
{
    const phMaterialMemberInfo& row = phMaterialMembers[member];
    Floats3 c = toFloats(colour);
    if (ImGui::ColorEdit3(row.label, c.v, panelColourFlags))
        editMaterialColour(m, static_cast<MaterialColour>(member), toVec3(c));
    panelTip(row.tip);
}

void materialControl(phMaterialData& m, phMaterialMember member, float exponent)
{
    const phMaterialMemberInfo& row = phMaterialMembers[member];
    if (sliderFloat(row.label, &exponent, static_cast<float>(row.lo), static_cast<float>(row.hi), row.format,
                    panelLogSlider))
        editMaterialShininess(m, exponent);
    panelTip(row.tip);
}

void materialControl(phMaterialData& m, phMaterialMember member, bool on)
{
    const phMaterialMemberInfo& row = phMaterialMembers[member];
    if (ImGui::Checkbox(row.label, &on)) editMaterialTwoSided(m, on);
    panelTip(row.tip);
}

// "back wall" as "Back wall": the object's name as a title.
std::string titleOf(const char* name)
{
    std::string title = name;
    if (!title.empty() && title[0] >= 'a' && title[0] <= 'z') title[0] = static_cast<char>(title[0] - 'a' + 'A');
    return title;
}

void materialSection(int object)
{
    if (!ImGui::TreeNode(titleOf(sceneObjects[object].name).c_str())) return;
    materialControls(sceneObjects[object].material);
    ImGui::SameLine();
    if (ImGui::SmallButton("copy to all")) editCopyMaterialToAll(object);
    panelTip("Gives every object this material.");
    specularLobeCurve(sceneObjects[object].material);
    ImGui::TreePop();
}

}  // namespace

void materialControls(phMaterialData& m)
{
#define PANEL_MATERIAL_CONTROL(Name, ...) materialControl(m, phMaterial##Name, m.Name);
    PH_MATERIAL_MEMBERS(PANEL_MATERIAL_CONTROL)
#undef PANEL_MATERIAL_CONTROL
}

void materialsSection()
{
    const bool open = ImGui::CollapsingHeader("Materials");
    panelTip("Each object's own material. On a textured object the texture colour multiplies the "
             "emissive, ambient and diffuse terms; the specular term is added afterwards.");
    if (!open) return;
    for (int object = 0; object < sceneObjectCount; object++) {
        ImGui::PushID(object);
        materialSection(object);
        ImGui::PopID();
    }
}
