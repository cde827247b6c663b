// The scene's drawn objects as one table, in the order renderScene draws them.
#pragma once

#include <GL/glew.h>

#include "geometry/GlGeomCylinder.h"
#include "geometry/GlGeomSphere.h"
#include "lighting/phLightingRecords.h"
#include "math/Mat4.h"
#include "math/Vec3.h"
#include "scene/ObjectMesh.h"
#include "scene/Textures.h"

// The rows of sceneObjects, in drawing order. The demo's own objects come first
// (sceneObjectCount of them, each with a start row); the last row is a model read from an OBJ
// file (SceneModel.h), drawn after them while one is loaded. Q (hideSceneObjects) hides the
// demo's objects from firstHideableObject on: the floor and the wall are drawn then, and the
// model, which Q never hides.
enum SceneObjectId : int {
    floorObject,
    wallObject,
    rippleObject,
    earthObject,
    jupiterObject,
    cylinderSideObject,
    cylinderCapsObject,
    sceneObjectCount,
    modelObject = sceneObjectCount,
    objectTableRows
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
    void (*draw)();           // binds the geometry's vertex array and makes the draw calls;
                              // nullptr for a row with nothing to draw (no model loaded)
    const ObjectMesh* mesh;   // what draw draws; nullptr for the model's row, whose mesh comes
                              // and goes with the file (SceneModel.h)
    TextureSlot texture;      // bound to unit 0 for the draw
    ModelTransform model;
    phMaterialData material;  // loaded with LoadIntoAttribs before the draw
};

// The live table.
extern SceneObject sceneObjects[objectTableRows];
// The materials of its floor's and back wall's rows.
extern phMaterialData& floorMaterial;
extern phMaterialData& wallMaterial;
// The start table: every one of the demo's objects with its start material.
extern const SceneObject startObjects[sceneObjectCount];
// The model's row while no model is loaded: nothing to draw, its own texture slot, the wall's
// start material.
extern const SceneObject noModelObject;
// The start table back into the live one and the model's row emptied, without touching GL.
void resetSceneObjectsState();

// The shapes of the spheres and the cylinder (their rows draw them).
extern GlGeomSphere sphereMesh;
extern GlGeomCylinder cylinderMesh;
// Every start row's mesh built (setupScene), following meshResolution (setMeshResolution),
// released while the context still exists, or forgotten without GL; once per mesh, in the
// table's order.
void buildObjectMeshes();
void resizeObjectMeshes();
void releaseObjectMeshes();
void forgetObjectMeshes();
// Whether row i has something to draw (every row but an empty model row).
inline bool sceneObjectDrawn(int i) { return sceneObjects[i].draw != nullptr; }
// Whether row i is drawn in a frame: it has something to draw, and it is not one of the demo's
// objects that Q hides while hideObjects (hideSceneObjects) holds.
inline bool sceneObjectShown(int i, bool hideObjects)
{
    const bool hidden = hideObjects && i >= firstHideableObject && i < sceneObjectCount;
    return sceneObjectDrawn(i) && !hidden;
}
