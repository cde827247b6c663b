// A setup: the whole state a learner can change, as one plain record, and its two ends:
// taken from the running scene, and put back into it.
#pragma once

#include <vector>

#include "lighting/phLightingRecords.h"
#include "scene/SceneLights.h"
#include "scene/SceneObjects.h"

struct SetupState {
    // The global switches and ambient colour; NumLights follows `lights`.
    phGlobalData global;
    // Every light with its kind, in world space (each record's eye-space Position and
    // SpotDirection are derived when the setup is applied); at most phMaxLights.
    std::vector<StartLight> lights;
    // The material of each row of sceneObjects.
    phMaterialData materials[sceneObjectCount];
    double viewAzimuth = 0.0, viewElevation = 0.0, viewDistance = 0.0;
    int meshResolution = 0;
    bool wireframe = false, culling = true, hideObjects = false;
    bool runAnimation = true;
    double animationRate = 0.0;
    double animationPhase = 0.0;  // animationTime: the next frame draws it plus the rate
};

// The state of the first frame: the start lights and materials, the start view and switches.
SetupState startSetupState();
// The running scene's state.
SetupState currentSetupState();

// Puts the state into the running scene, whole: the records, the light table and its buffer,
// the view matrix, the meshes, the polygon mode, culling and the animation, then the step the
// application registered (it rebuilds and uploads the projection for the new distance). The
// values are taken as they are: the file reader keeps them within their limits.
void applySetupState(const SetupState& state);

// What the application does after a setup is applied; none at first.
void setSetupAppliedStep(void (*step)());
