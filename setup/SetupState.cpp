// Taking the setup from the running scene and putting it back.
#include "setup/SetupState.h"
#include "resets/ResetRegistry.h"

#include <GL/glew.h>

#include <cstdio>

#include "data/DisplayName.h"
#include "render/SharedState.h"
#include "render/ViewMatrix.h"
#include "scene/ObjectPictures.h"
#include "scene/SceneControls.h"
#include "scene/SceneModel.h"
#include "scene/SceneSetup.h"

namespace {

void (*appliedStep)() = nullptr;

// Outside text (file names) goes out as it is, never as a format.
void printProblem(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stderr);
    std::fflush(stderr);
}

void applyModel(const SetupModel& m)
{
    if (m.file.empty()) {
        removeSceneModel();
        return;
    }
    if (m.file != sceneModel().file && !loadSceneModel(m.file)) {
        removeSceneModel();
        printProblem(displayName(m.file) + ": the setup's model is not shown");
        return;
    }
    setSceneModelScale(m.scale);
    setSceneModelTurn(m.turnDegrees);
    setSceneModelPosition(m.x, m.z);
    sceneObjects[modelObject].material = m.material;
}

void applyPictures(const std::string* pictures)
{
    for (int i = 0; i < textureSlotCount; i++) {
        const TextureSlot slot = static_cast<TextureSlot>(i);
        const std::string& wanted = pictures[i];
        if (wanted == replacedPicture(slot)) continue;
        if (slot == modelTexture && !sceneModelLoaded()) continue;
        if (wanted.empty()) {
            restoreStartPicture(slot);
        } else if (!setSlotPicture(slot, wanted)) {
            restoreStartPicture(slot);
            printProblem(displayName(wanted) + ": the picture of the setup is not there; the start texture is used");
        }
    }
}

}  // namespace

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
    return s;
}

void applySetupState(const SetupState& s)
{
    globalLighting = s.global;
    for (int i = 0; i < sceneObjectCount; i++) sceneObjects[i].material = s.materials[i];

    viewAzimuth = s.viewAzimuth;
    viewElevation = s.viewElevation;
    viewDistance = s.viewDistance;
    updateViewMatrix();
    // NumLights, the global record and every light, in the new eye space.
    setSceneLights(s.lights.data(), static_cast<int>(s.lights.size()));

    if (s.meshResolution != meshResolution) setMeshResolution(s.meshResolution);
    setWireframeMode(s.wireframe);
    setCullBackFaces(s.culling);
    hideSceneObjects = s.hideObjects;
    runAnimation = s.runAnimation;
    animationRate = s.animationRate;
    animationTime = s.animationPhase;
    applyModel(s.model);
    applyPictures(s.pictures);
    if (appliedStep) appliedStep();
}

void setSetupAppliedStep(void (*step)()) { appliedStep = step; }

void resetSetupStepState() { appliedStep = nullptr; }

namespace {
const ResetRegistration registration("setup/SetupState", resetSetupStepState);
}
