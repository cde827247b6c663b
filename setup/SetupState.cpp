// Taking the setup from the running scene and putting it back.
#include "setup/SetupState.h"
#include "resets/ResetRegistry.h"

#include <GL/glew.h>

#include "data/DataFiles.h"
#include "data/DisplayName.h"
#include "data/PrintableText.h"
#include "diagnostics/DiagnosticSink.h"
#include "render/ChangeCount.h"
#include "render/SharedState.h"
#include "render/ViewMatrix.h"
#include "scene/ModelParts.h"
#include "scene/ObjectPictures.h"
#include "scene/SceneEdits.h"
#include "scene/SceneModel.h"
#include "scene/SceneModelLoad.h"
#include "scene/SceneSetup.h"

namespace {

// Null until setSetupAppliedStep gives a function, and applySetupState skips the call while it is
// null. One pointer is held, so a later step replaces the earlier one.
void (*appliedStep)() = nullptr;

// Outside text (file names) goes out as it is, never as a format.
void printProblem(const std::string& line) { DiagnosticSink::WriteLine(line); }

// Each member the setup gives, in place of the material's own.
void mergeMaterial(phMaterialData& into, const SetupModelMaterial& from)
{
    const phMaterialData& m = from.material;
#define SETUP_GIVEN_MEMBER(Name, ...) \
    if (from.given & materialMemberBit(phMaterial##Name)) into.Name = m.Name;
    PH_MATERIAL_MEMBERS(SETUP_GIVEN_MEMBER)
#undef SETUP_GIVEN_MEMBER
}

// The setup's materials by name into the model's parts; a name the model lacks is said once.
void applyModelMaterials(const SetupModel& m)
{
    const std::vector<SceneModelPart>& parts = sceneModelParts();
    for (const SetupModelMaterial& material : m.materials) {
        size_t part = 0;
        while (part < parts.size() && parts[part].name != material.name) ++part;
        if (part < parts.size()) mergeMaterial(sceneModelPartMaterial(part), material);
        else
            printProblem(displayName(m.file) + ": the model has no material \"" + printableText(material.name) +
                         "\"; the setup's colours for it are not used");
    }
}

// The setup's scale, turn, place and material of the model that is shown.
void applyModelFields(const SetupModel& m)
{
    noteSceneChange();  // the merges below write the model's materials member by member
    setSceneModelScale(m.scale);
    setSceneModelTurn(m.turnDegrees);
    setSceneModelPosition(m.x, m.z);
    mergeMaterial(sceneObjects[modelObject].material, {std::string(), m.material, m.materialGiven});
    applyModelMaterials(m);
}

bool applyPicture(TextureSlot slot, const std::string& wanted);

// While a setup is applied, the model's picture goes on after the other slots' (so that
// problems are said in the slots' order); once the model of a load is in, at once.
bool applyingSetup = false;
bool modelPictureWaiting = false;
std::string waitingModelPicture;
void applyModelPicture(const std::string& wanted)
{
    if (applyingSetup) {
        modelPictureWaiting = true;
        waitingModelPicture = wanted;
    } else {
        applyPicture(modelTexture, wanted);
    }
}

// The model a setup is loading, with the picture it gives it, until the model is in: applied
// then, and kept by a setup saved meanwhile.
SetupModel loadingModel;
std::string loadingPicture;

// A model not shown yet is loaded, and its fields and picture apply once it is in (the frames
// go on meanwhile, with the model that was there); one that does not load is removed.
void applyModel(const SetupModel& m, const std::string& picture)
{
    if (m.file.empty()) {
        removeSceneModel();
        return;
    }
    if (m.file == sceneModel().file && m.file != sceneModelLoadFile()) {
        cancelSceneModelLoad();
        applyModelFields(m);
        applyModelPicture(picture);
        return;
    }
    loadingModel = m;
    loadingPicture = picture;
    startSceneModelLoad(m.file, [](bool shown) {
        const SetupModel m = std::move(loadingModel);
        const std::string picture = std::move(loadingPicture);
        loadingModel = SetupModel{};
        loadingPicture.clear();
        if (!shown) {
            removeSceneModel();
            printProblem(displayName(m.file) + ": the setup's model is not shown");
            return;
        }
        applyModelFields(m);
        applyModelPicture(picture);
    });
}

// One slot's picture of a setup; false when it is not there (the start texture is used).
bool applyPicture(TextureSlot slot, const std::string& wanted)
{
    if (wanted == replacedPicture(slot)) return true;
    if (wanted.empty()) {
        restoreStartPicture(slot);
    } else if (!setSlotPicture(slot, wanted)) {
        restoreStartPicture(slot);
        printProblem(displayName(wanted) + ": the picture of the setup is not there; the start texture is used");
        return false;
    }
    return true;
}

// Every slot's but the model's, which applyModel puts on once the model is shown.
void applyPictures(const std::string* pictures)
{
    for (int i = 0; i < textureSlotCount; i++) {
        const TextureSlot slot = static_cast<TextureSlot>(i);
        if (slot != modelTexture) applyPicture(slot, pictures[i]);
    }
}

}  // namespace

// The pictures and the model's file, scale and turn are not set here and keep the defaults of
// SetupState.
SetupState startSetupState()
{
    SetupState s;
    s.global = startGlobalLighting();
    s.lights.assign(startLights, startLights + startLightCount);
    for (int i = 0; i < sceneObjectCount; i++) s.materials[i] = startObjects[i].material;
    s.viewAzimuth = startViewAzimuth;
    s.viewElevation = startViewElevation;
    s.viewDistance = startViewDistance;
    s.meshResolution = startMeshResolution;
    s.wireframe = false;
    s.culling = true;
    s.hideObjects = false;
    s.runAnimation = true;
    s.animationRate = startAnimationRate;
    s.animationPhase = 0.0;
    s.model.material = noModelObject.material;
    return s;
}

SetupState currentSetupState()
{
    SetupState s;
    s.global = globalLighting;
    s.display = displaySettings;
    for (int i = 0; i < sceneLightCount(); i++) s.lights.push_back({sceneLightTable[i], sceneLights[i]});
    for (int i = 0; i < sceneObjectCount; i++) s.materials[i] = sceneObjects[i].material;
    s.viewAzimuth = viewAzimuth;
    s.viewElevation = viewElevation;
    s.viewDistance = viewDistance;
    s.meshResolution = meshResolution;
    s.wireframe = wireframeMode;
    s.culling = cullBackFaces;
    s.hideObjects = hideSceneObjects;
    s.runAnimation = runAnimation;
    s.animationRate = animationRate;
    s.animationPhase = animationTime;
    for (int i = 0; i < textureSlotCount; i++) s.pictures[i] = replacedPicture(static_cast<TextureSlot>(i));
    const SceneModelInfo& model = sceneModel();
    s.model.file = model.file;
    s.model.scale = model.scale;
    s.model.turnDegrees = model.turnDegrees;
    s.model.x = model.x;
    s.model.z = model.z;
    s.model.material = sceneObjects[modelObject].material;
    for (size_t i = 0; i < sceneModelParts().size(); ++i)
        s.model.materials.push_back({sceneModelParts()[i].name, sceneModelPartMaterial(i), everyMaterialMember});
    // A model still being read is the one the learner chose: the setup names it, with the
    // fields a setup loading it gives, else with the place it will be shown in and no material
    // (its file's own are not known yet).
    if (sceneModelLoading()) {
        const std::string file = absoluteFileName(sceneModelLoadFile());
        if (loadingModel.file == sceneModelLoadFile() || loadingModel.file == file) {
            s.model = loadingModel;
            s.pictures[modelTexture] = loadingPicture;
        } else {
            s.model = SetupModel{};
            s.model.materialGiven = 0;
            s.pictures[modelTexture].clear();
        }
        s.model.file = file;
    }
    return s;
}

void applySetupState(const SetupState& s)
{
    noteSceneChange();
    // NumLights with the lights below.
    editGlobalLighting(s.global);
    editDisplaySettings(s.display);
    for (int i = 0; i < sceneObjectCount; i++) editObjectMaterial(i, s.materials[i]);

    viewAzimuth = s.viewAzimuth;
    viewElevation = s.viewElevation;
    viewDistance = s.viewDistance;
    updateViewMatrix();
    // NumLights, the global record and every light, in the new eye space.
    setSceneLights(s.lights.data(), static_cast<int>(s.lights.size()));

    if (s.meshResolution != meshResolution) editMeshResolution(s.meshResolution);
    editWireframe(s.wireframe);
    editCulling(s.culling);
    editHideObjects(s.hideObjects);
    editAnimationRun(s.runAnimation);
    editAnimationRate(s.animationRate);
    editAnimationPhase(s.animationPhase);
    applyingSetup = true;
    modelPictureWaiting = false;
    applyModel(s.model, s.pictures[modelTexture]);
    applyPictures(s.pictures);
    applyingSetup = false;
    if (modelPictureWaiting) applyPicture(modelTexture, waitingModelPicture);
    if (appliedStep) appliedStep();
}

void setSetupAppliedStep(void (*step)()) { appliedStep = step; }

void resetSetupStepState()
{
    appliedStep = nullptr;
    loadingModel = SetupModel{};
    loadingPicture.clear();
}

namespace {
const ResetRegistration registration("setup/SetupState", resetSetupStepState);
}
