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

void materialColour(phMaterialData& m, const char* label, MaterialColour which, const Vec3& colour,
                    const char* help)
{
    Floats3 c = toFloats(colour);
    if (ImGui::ColorEdit3(label, c.v, panelColourFlags)) editMaterialColour(m, which, toVec3(c));
    panelTip(help);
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
    materialColour(m, "emissive", MaterialColour::Emissive, m.EmissiveColor,
                   "Added as it is, lit or not: the object glows in it.");
    materialColour(m, "ambient", MaterialColour::Ambient, m.AmbientColor,
                   "Multiplies the global ambient and each light's ambient colour.");
    materialColour(m, "diffuse", MaterialColour::Diffuse, m.DiffuseColor,
                   "Multiplies max(n·l, 0) x light diffuse: the matte colour.");
    materialColour(m, "specular", MaterialColour::Specular, m.SpecularColor,
                   "Multiplies (r·v)^s x light specular: the colour of the highlights.");
    float shininess = m.SpecularExponent;
    if (sliderFloat("shininess", &shininess, 0.0f, panelMaxExponent, "%.1f", panelLogSlider))
        editMaterialShininess(m, shininess);
    panelTip("The exponent s in (r·v)^s, or (n·h)^s: the larger, the smaller and sharper the highlight.");
    bool twoSided = m.MaterialFlag;
    if (ImGui::Checkbox("two-sided lighting", &twoSided)) editMaterialTwoSided(m, twoSided);
    panelTip("Where the back of a surface is seen, its normal n is turned round before the lighting, so "
             "that the back is lit by the lights on its own side; without it the back shows the front's "
             "light. Back faces show with culling off (key C).");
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
