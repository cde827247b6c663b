// The scene's programs, lighting records and meshes, and setupScene.
#pragma once

#include <GL/glew.h>

#include "geometry/GlGeomCylinder.h"
#include "geometry/GlGeomSphere.h"
#include "lighting/LumaKit.h"
#include "lighting/phLightingRecords.h"

// Programs of the scene: Phong lighting with an image texture, and with a procedural one.
extern GLuint phongProgram;
extern GLuint procTextureProgram;
extern GLint currentTimeLoc;     // "currentTime" in procTextureProgram

extern phGlobalData globalLighting;
// The records the light array is loaded from: element i for row i of sceneLightTable
// (SceneLights.h), the first sceneLightCount() in use.
extern phLightData sceneLights[phMaxLights];
// The materials of the floor's and the back wall's rows of sceneObjects (SceneObjects.h).
extern phMaterialData& floorMaterial;
extern phMaterialData& wallMaterial;

extern GlGeomSphere sphereMesh;      // the two textured spheres
extern GlGeomCylinder cylinderMesh;  // the textured cylinder
extern GlGeomSphere markerSphere;    // the light markers

// Builds programs, geometry, textures, lights and materials once, before the first frame.
void setupScene();
// The lighting and material records above back to the values setupScene gives them, and the
// meshes to their start resolution, without touching GL (for tests: each case starts here).
void resetSceneState();
// Releases the meshes' and the light guides' GL objects while the context still exists.
void releaseSceneMeshes();
