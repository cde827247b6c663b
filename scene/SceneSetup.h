// setupScene, which builds the scene once, and what releases and resets it; the programs
// (ScenePrograms.h), the lighting records (SceneLights.h) and the objects (SceneObjects.h).
#pragma once

#include <GL/glew.h>

#include "lighting/LumaKit.h"
#include "lighting/phLightingRecords.h"
#include "scene/SceneLights.h"
#include "scene/ScenePrograms.h"
#include "scene/SceneObjects.h"

// Builds programs, geometry, textures, lights and materials once, before the first frame.
void setupScene();
// The global lighting back to the values setupScene gives it, without touching GL (the
// objects' and the lights' records reset with their own files: resetSceneObjectsState,
// resetSceneLightsState; the objects' meshes with their rows: forgetObjectMeshes).
void resetSceneState();
// resetSceneState, with the programs' and the markers' GL names forgotten as well
// (registered as "scene/SceneSetup").
void resetSceneSetupState();
// Releases the objects' meshes', the markers', the light guides', the model's and the
// object-id pass's GL objects while the context still exists.
void releaseSceneMeshes();
