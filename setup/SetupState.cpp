// Taking the setup from the running scene and putting it back.
#include "setup/SetupState.h"

#include <GL/glew.h>

#include "render/SharedState.h"
#include "render/ViewMatrix.h"
#include "scene/SceneControls.h"
#include "scene/SceneSetup.h"

namespace {

void (*appliedStep)() = nullptr;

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
    if (appliedStep) appliedStep();
}

void setSetupAppliedStep(void (*step)()) { appliedStep = step; }
