// The "Model" section: the same loading as --model and a dropped .obj file, and the model's
// own row of the object table.
#include "panel/PanelModelSection.h"
#include "resets/ResetRegistry.h"

#include <imgui.h>

#include <cstdio>
#include <string>

#include "data/DisplayName.h"
#include "panel/NumericFields.h"
#include "panel/PageFilePicker.h"
#include "panel/PanelEdits.h"
#include "scene/ObjectPictures.h"
#include "scene/PanelClamp.h"
#include "scene/SceneModel.h"

namespace {

#ifndef __EMSCRIPTEN__
char fileName[512] = "";
#endif

const ImGuiSliderFlags logSlider = ImGuiSliderFlags_Logarithmic | ImGuiSliderFlags_NoRoundToFormat;

void colour(phMaterialData& m, const char* label, MaterialColour which, const Vec3& c)
{
    float v[3] = {static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z)};
    if (ImGui::ColorEdit3(label, v, ImGuiColorEditFlags_Float)) editMaterialColour(m, which, Vec3(v[0], v[1], v[2]));
}

void shownModel()
{
    const SceneModelInfo& model = sceneModel();
    ImGui::PushTextWrapPos(ImGui::GetFontSize() * 28.0f);
    ImGui::TextUnformatted(displayName(model.file).c_str());  // outside text: never a format
    ImGui::PopTextWrapPos();
    ImGui::Text(model.triangles == 1 ? "%d triangle" : "%d triangles", model.triangles);
    const std::string& picture = replacedPicture(modelTexture).empty() ? sceneModelFilePicture()
                                                                        : replacedPicture(modelTexture);
    ImGui::TextDisabled("texture: %s", picture.empty() ? "none" : displayName(picture).c_str());
    double scale = model.scale;
    if (sliderDouble("scale", &scale, minModelScale, maxModelScale, "%.3g", logSlider)) setSceneModelScale(scale);
    double turn = model.turnDegrees;
    if (sliderDouble("turn (deg)", &turn, -maxModelTurnDegrees, maxModelTurnDegrees, "%.1f")) setSceneModelTurn(turn);
    // Its place on the floor, x to the right and z towards the viewer at the start view.
    double x = model.x, z = model.z;
    if (sliderDouble("x", &x, -panelModelPositionLimit, panelModelPositionLimit, "%.2f")) setSceneModelPosition(x, model.z);
    if (sliderDouble("z", &z, -panelModelPositionLimit, panelModelPositionLimit, "%.2f")) setSceneModelPosition(model.x, z);
    phMaterialData& m = sceneObjects[modelObject].material;
    colour(m, "emissive", MaterialColour::Emissive, m.EmissiveColor);
    colour(m, "ambient", MaterialColour::Ambient, m.AmbientColor);
    colour(m, "diffuse", MaterialColour::Diffuse, m.DiffuseColor);
    colour(m, "specular", MaterialColour::Specular, m.SpecularColor);
    float shininess = m.SpecularExponent;
    if (sliderFloat("shininess", &shininess, 0.0f, panelMaxExponent, "%.1f", logSlider))
        editMaterialShininess(m, shininess);
    if (ImGui::Button("Remove")) removeSceneModel();
}

}  // namespace

void modelSection()
{
    if (!ImGui::CollapsingHeader("Model")) return;
    ImGui::PushID("model");
    if (sceneModelLoaded()) shownModel();
    else ImGui::TextDisabled("No model: drop an .obj file here, or load one.");
#ifdef __EMSCRIPTEN__
    // The page's Open: an .obj with its .mtl and pictures, picked together.
    if (ImGui::Button("Open...")) openPageFilePicker("content-open");
#else
    const bool enter = ImGui::InputText("file", fileName, sizeof fileName, ImGuiInputTextFlags_EnterReturnsTrue);
    ImGui::SameLine();
    if (ImGui::Button("Load") || enter) loadSceneModel(fileName);
#endif
    if (!lastSceneModelMessage().empty()) {
        ImGui::PushTextWrapPos(ImGui::GetFontSize() * 28.0f);
        ImGui::TextUnformatted(lastSceneModelMessage().c_str());
        ImGui::PopTextWrapPos();
    }
    ImGui::PopID();
}

void resetPanelModelSectionState()
{
#ifndef __EMSCRIPTEN__
    fileName[0] = '\0';
#endif
}

namespace {
const ResetRegistration registration("panel/PanelModelSection", resetPanelModelSectionState);
}
