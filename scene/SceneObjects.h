// The scene's drawn objects as one table, in the order renderScene draws them.
#pragma once

#include <GL/glew.h>

#include "lighting/phLightingRecords.h"
#include "math/Mat4.h"
#include "math/Vec3.h"
#include "scene/Textures.h"

// The rows of sceneObjects, in drawing order. Q (hideSceneObjects) cuts the pass before
// firstHideableObject: only the floor and the wall are drawn then.
enum SceneObjectId : int {
    floorObject,
    wallObject,
    rippleObject,
    earthObject,
    jupiterObject,
    cylinderSideObject,
    cylinderCapsObject,
    sceneObjectCount
};
constexpr int firstHideableObject = rippleObject;

// Where an object's geometry goes: viewMatrix × translate × rotate × scale, so the geometry is
// scaled first, then turned (angle in radians about axis), then moved. A step left at its
// neutral value (no translation, angle 0, scale 1) is not applied at all.
struct ModelTransform {
    Vec3 translation{0, 0, 0};
    double angle = 0.0;
    Vec3 axis{0, 0, 1};
    Vec3 scale{1, 1, 1};
};
// The model-view matrix of an object at the current viewMatrix.
Mat4 objectModelview(const ModelTransform& model);

struct SceneObject {
    const char* name;         // "Earth", "cylinder caps", ...
    const GLuint* program;    // phongProgram or procTextureProgram (a shader reload replaces them)
    void (*draw)();           // binds the geometry's vertex array and makes the draw calls
    TextureSlot texture;      // bound to unit 0 for the draw
    ModelTransform model;
    phMaterialData material;  // loaded with LoadIntoAttribs before the draw
};

// The live table; floorMaterial and wallMaterial (SceneSetup.h) are the material of its
// floor and wall rows.
extern SceneObject sceneObjects[sceneObjectCount];
// The start table: every object with its start material.
extern const SceneObject startObjects[sceneObjectCount];
// The start table back into the live one, without touching GL.
void resetSceneObjects();
