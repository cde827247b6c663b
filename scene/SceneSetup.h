// The scene's programs, lighting records and light markers, and setupScene.
#pragma once

#include <GL/glew.h>

#include "geometry/GlGeomSphere.h"
#include "lighting/LumaKit.h"
#include "lighting/phLightingRecords.h"

// Programs of the scene: Phong lighting with an image texture, and with a procedural one.
extern GLuint phongProgram;
extern GLuint procTextureProgram;
extern GLint currentTimeLoc;     // "currentTime" in procTextureProgram

extern phGlobalData globalLighting;
// globalLighting as set-up gives it its values.
phGlobalData startGlobalLighting();
// The records the light array is loaded from: element i for row i of sceneLightTable
// (SceneLights.h), the first sceneLightCount() in use.
extern phLightData sceneLights[phMaxLights];
// The materials of the floor's and the back wall's rows of sceneObjects (SceneObjects.h).
extern phMaterialData& floorMaterial;
extern phMaterialData& wallMaterial;

extern GlGeomSphere markerSphere;  // the light markers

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
