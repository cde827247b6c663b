// A setup: the whole state a learner can change, as one plain record, and its two ends:
// taken from the running scene, and put back into it.
#pragma once

#include <string>
#include <vector>

#include "display/DisplayView.h"
#include "lighting/phLightingRecords.h"
#include "scene/SceneLights.h"
#include "scene/SceneObjects.h"
#include "scene/Textures.h"

// Which members of a material a setup gives, as bits: member m of PH_MATERIAL_MEMBERS is bit m.
constexpr unsigned materialMemberBit(phMaterialMember m) { return 1u << m; }
constexpr unsigned everyMaterialMember = (1u << phMaterialMemberCount) - 1;

// One of a model's materials as a setup keeps it: by the name the model's file gives it, with
// the members the setup gives (the others keep the file's).
struct SetupModelMaterial {
    std::string name;
    phMaterialData material;
    unsigned given = everyMaterialMember;
};

// The model of a setup: its OBJ file (a full path; empty for none), scale, turn, place on the
// floor, the material of its first part (the model's row; the members a setup leaves out keep
// the file's) and its materials by name.
struct SetupModel {
    std::string file;
    double scale = 1.0;
    double turnDegrees = 0.0;
    double x = 0.0, z = 0.0;
    phMaterialData material;
    unsigned materialGiven = everyMaterialMember;  // the members of material the setup gives
    std::vector<SetupModelMaterial> materials;
};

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
    // Each texture replaced by a picture (dropped onto its object), as a full path; empty for
    // the start texture.
    std::string pictures[textureSlotCount];
    SetupModel model;
    DisplaySettings display;    // the lit picture unless a view is chosen
};

// The state of the first frame: the start lights and materials, the start view and switches.
SetupState startSetupState();
// The running scene's state.
SetupState currentSetupState();

// Puts the state into the running scene, whole: the records, the light table and its buffer,
// the view matrix, the meshes, the polygon mode, culling and the animation, the model and the
// pictures, then the step the application registered (it rebuilds and uploads the projection
// for the new distance). The values are taken as they are: the file reader keeps them within
// their limits. A model file that does not load leaves no model, a picture that does not load
// its start texture, each with a message: the rest of the setup applies as it is.
void applySetupState(const SetupState& state);

// What the application does after a setup is applied; none at first.
void setSetupAppliedStep(void (*step)());
// No step after a setup is applied, and no setup's model loading (registered as
// "setup/SetupState").
void resetSetupStepState();
