// The "Model" section: the same loading as --model and a dropped .obj file, and the model's
// own row of the object table.
#include "panel/PanelModelSection.h"
#include "resets/ResetRegistry.h"

#include <imgui.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data/DisplayName.h"
#include "data/PrintableText.h"
#include "panel/PanelControls.h"
#include "panel/PanelMaterialsSection.h"
#include "panel/NumericFields.h"
#include "panel/PageFilePicker.h"
#include "scene/SceneEdits.h"
#include "scene/ModelParts.h"
#include "scene/ObjectPictures.h"
#include "scene/PanelClamp.h"
#include "scene/SceneModel.h"
#include "scene/SceneModelLoad.h"

namespace {

#ifndef __EMSCRIPTEN__
char fileName[512] = "";
#endif

const ImGuiSliderFlags logSlider = ImGuiSliderFlags_Logarithmic | ImGuiSliderFlags_NoRoundToFormat;

// Each material of the model by name, with its own picture and the Materials section's
// controls; a model of one material has it open at first.
void partSections()
{
    const std::vector<SceneModelPart>& parts = sceneModelParts();
    const bool wholeModelPicture = !replacedPicture(modelTexture).empty();
    if (wholeModelPicture)
        ImGui::TextDisabled("texture (every material): %s", displayName(replacedPicture(modelTexture)).c_str());
    ImGui::TextDisabled(parts.size() == 1 ? "%d material" : "%d materials", int(parts.size()));
    for (size_t i = 0; i < parts.size(); ++i) {
        const SceneModelPart& part = parts[i];
        ImGui::PushID(int(i));
        if (parts.size() == 1) ImGui::SetNextItemOpen(true, ImGuiCond_Once);
        // Outside text: escaped, and never a format.
        const std::string title = part.name.empty() ? std::string("(no material)") : printableText(part.name);
        if (ImGui::TreeNode("part", "%s", title.c_str())) {
            if (!wholeModelPicture) {
                const std::string picture = part.embeddedPicture ? "in the model file"
                                            : part.picture.empty() ? "none" : displayName(part.picture);
                ImGui::TextDisabled("texture: %s", picture.c_str());
            }
            materialControls(sceneModelPartMaterial(i));
            if (parts.size() > 1) {
                ImGui::SameLine();
                if (ImGui::SmallButton("copy to all")) editCopyModelMaterialToAll(i);
                panelTip("Gives every material of the model this one.");
            }
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
}

void shownModel()
{
    const SceneModelInfo& model = sceneModel();
    ImGui::PushTextWrapPos(ImGui::GetFontSize() * 28.0f);
    ImGui::TextUnformatted(displayName(model.file).c_str());  // outside text: never a format
    ImGui::PopTextWrapPos();
    ImGui::Text(model.triangles == 1 ? "%d triangle" : "%d triangles", model.triangles);
    double scale = model.scale;
    if (sliderDouble("scale", &scale, minModelScale, maxModelScale, "%.3g", logSlider)) setSceneModelScale(scale);
    double turn = model.turnDegrees;
    if (sliderDouble("turn (deg)", &turn, -maxModelTurnDegrees, maxModelTurnDegrees, "%.1f")) setSceneModelTurn(turn);
    // Its place on the floor, x to the right and z towards the viewer at the start view.
    double x = model.x, z = model.z;
    if (sliderDouble("x", &x, -panelModelPositionLimit, panelModelPositionLimit, "%.2f")) setSceneModelPosition(x, model.z);
    if (sliderDouble("z", &z, -panelModelPositionLimit, panelModelPositionLimit, "%.2f")) setSceneModelPosition(model.x, z);
    partSections();
    if (ImGui::Button("Remove")) removeSceneModel();
}

// The load under way: its file, the same progress as the bar at the bottom of the window,
// and its Cancel.
void loadUnderWay()
{
    ImGui::PushTextWrapPos(ImGui::GetFontSize() * 28.0f);
    ImGui::TextUnformatted(("Loading " + displayName(sceneModelLoadFile())).c_str());
    ImGui::PopTextWrapPos();
    ImGui::ProgressBar(float(sceneModelLoadProgress()), ImVec2(ImGui::GetFontSize() * 12.0f, 0.0f));
    ImGui::SameLine();
    if (ImGui::Button("Cancel")) cancelSceneModelLoadByUser();
}

}  // namespace

void modelSection()
{
    if (!ImGui::CollapsingHeader("Model")) return;
    ImGui::PushID("model");
    if (sceneModelLoading()) loadUnderWay();
    if (sceneModelLoaded()) shownModel();
    else if (!sceneModelLoading()) ImGui::TextDisabled("No model: drop an .obj, .gltf or .glb file here, or load one.");
#ifdef __EMSCRIPTEN__
    // The page's Open: a model (.obj, .gltf, .glb) with its files, picked together.
    if (ImGui::Button("Open...")) openPageFilePicker("content-open");
#else
    const bool enter = ImGui::InputText("file", fileName, sizeof fileName, ImGuiInputTextFlags_EnterReturnsTrue);
    ImGui::SameLine();
    if (ImGui::Button("Load") || enter) startSceneModelLoad(fileName);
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
