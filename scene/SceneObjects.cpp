// The table of drawn objects: geometry and its life, program, texture, placement and material
// of each.
#include "scene/SceneObjects.h"
#include "resets/ResetRegistry.h"

#include <GL/glew.h>

#include "math/Pi.h"
#include "render/SharedState.h"
#include "render/VertexAttribs.h"
#include "render/ViewMatrix.h"
#include "scene/FloorAndWall.h"
#include "scene/RippleSurface.h"
#include "scene/ScenePrograms.h"

namespace {

// One value goes to red, green and blue, so the material is neutral grey and the colour is left to
// texture and lights.
phMaterialData material(double ambient, double diffuse, double specular, float exponent)
{
    phMaterialData m;
    m.AmbientColor.Set(ambient, ambient, ambient);
    m.DiffuseColor.Set(diffuse, diffuse, diffuse);
    m.SpecularColor.Set(specular, specular, specular);
    m.SpecularExponent = exponent;
    return m;
}

void buildShape(GlGeomBase& shape) { shape.BuildBuffers(attribPosition, attribNormal, attribTexCoords); }

// The shapes from geometry/ follow meshResolution in every count; they rebuild themselves at
// their next draw once marked out of date.
const ObjectMesh sphereShape = {
    [] { buildShape(sphereMesh); },
    [] { sphereMesh.SetResolution(meshResolution, meshResolution); },
    [] { sphereMesh.Release(); },
    [] {
        sphereMesh.Forget();
        sphereMesh.SetResolution(startMeshResolution, startMeshResolution);
    },
};
const ObjectMesh cylinderShape = {
    [] { buildShape(cylinderMesh); },
    [] { cylinderMesh.SetResolution(meshResolution, meshResolution, meshResolution); },
    [] { cylinderMesh.Release(); },
    [] {
        cylinderMesh.Forget();
        cylinderMesh.SetResolution(startMeshResolution, startMeshResolution, startMeshResolution);
    },
};

void drawSphere() { sphereMesh.Draw(); }
void drawCylinderSide() { cylinderMesh.DrawSide(); }
void drawCylinderCaps()
{
    cylinderMesh.DrawBottomCap();
    cylinderMesh.DrawTopCap();
}

const phMaterialData floorStart = material(0.1, 0.4, 0.9, 80.0f);
const phMaterialData wallStart = material(0.3, 0.7, 0.9, 40.0f);  // the wall's, and the rest's
const double quarterTurn = pi / 2.0;

}  // namespace

GlGeomSphere sphereMesh(startMeshResolution, startMeshResolution);
GlGeomCylinder cylinderMesh(startMeshResolution, startMeshResolution, startMeshResolution);

// Both spheres use the one sphereMesh; the cylinder lies along x, its own y axis turned a
// quarter turn about z.
const SceneObject startObjects[sceneObjectCount] = {
    {"floor", &procTextureProgram, drawFloor, &floorAndWallMesh, marbleTexture, {}, floorStart},
    {"back wall", &phongProgram, drawWall, &floorAndWallMesh, brickWallTexture, {}, wallStart},
    {"ripple disc", &phongProgram, drawRippleSurface, &rippleMesh, kalachakraTexture,
     {Vec3(0.0, 0.4, -2.5), 0.0, Vec3(0, 0, 1), Vec3(0.16, 1.6, 0.16)}, wallStart},
    {"Earth", &phongProgram, drawSphere, &sphereShape, earthTexture, {Vec3(-3.5, 1.1, 0.4)}, wallStart},
    {"Jupiter", &phongProgram, drawSphere, &sphereShape, jupiterTexture, {Vec3(3.5, 1.1, 0.4)}, wallStart},
    {"cylinder side", &phongProgram, drawCylinderSide, &cylinderShape, roughWoodTexture,
     {Vec3(0.0, 1.1, 1.0), quarterTurn, Vec3(0, 0, 1)}, wallStart},
    {"cylinder caps", &phongProgram, drawCylinderCaps, &cylinderShape, greenStarTexture,
     {Vec3(0.0, 1.1, 1.0), quarterTurn, Vec3(0, 0, 1)}, wallStart},
};

const SceneObject noModelObject = {"model", &phongProgram, nullptr, nullptr, modelTexture, {}, wallStart};

SceneObject sceneObjects[objectTableRows];
// References into the live table: writing through them changes what the row is drawn with, and
// they stay valid after a reset because rows are assigned in place.
phMaterialData& floorMaterial = sceneObjects[floorObject].material;
phMaterialData& wallMaterial = sceneObjects[wallObject].material;

void resetSceneObjectsState()
{
    for (int i = 0; i < sceneObjectCount; i++) sceneObjects[i] = startObjects[i];
    sceneObjects[modelObject] = noModelObject;
}

namespace {

// Calls step of every start row's mesh, once per mesh (at the first row that draws it).
using MeshStep = void (*)();
void forEachObjectMesh(MeshStep ObjectMesh::*step)
{
    for (int i = 0; i < sceneObjectCount; i++) {
        const ObjectMesh* mesh = startObjects[i].mesh;
        bool earlier = false;
        for (int j = 0; j < i; j++) earlier = earlier || startObjects[j].mesh == mesh;
        if (mesh != nullptr && !earlier && mesh->*step != nullptr) (mesh->*step)();
    }
}

}  // namespace

void buildObjectMeshes() { forEachObjectMesh(&ObjectMesh::build); }
void resizeObjectMeshes() { forEachObjectMesh(&ObjectMesh::resize); }
void releaseObjectMeshes() { forEachObjectMesh(&ObjectMesh::release); }
void forgetObjectMeshes() { forEachObjectMesh(&ObjectMesh::forget); }

// Each step multiplies on the right, so a vertex is scaled first, then turned, then moved, then
// taken into eye space. The cylinder's axis point (0,1,0) turns to (-1,0,0) and moves to
// (-1,1.1,1).
Mat4 objectModelview(const ModelTransform& model)
{
    // Starts from a copy of the current view, so the result is out of date once viewMatrix
    // changes.
    Mat4 modelview = viewMatrix;
    const Vec3& t = model.translation;
    if (t.x != 0.0 || t.y != 0.0 || t.z != 0.0) modelview.Translate(t.x, t.y, t.z);
    // At angle 0 the axis is not read, so a row without a turn needs no meaningful axis.
    if (model.angle != 0.0) modelview.Rotate(model.angle, model.axis.x, model.axis.y, model.axis.z);
    const Vec3& s = model.scale;
    if (s.x != 1.0 || s.y != 1.0 || s.z != 1.0) modelview.Scale(s.x, s.y, s.z);
    return modelview;
}

namespace {
// The rows back at start and their meshes' GL names forgotten.
void resetSceneObjectsAndMeshes()
{
    forgetObjectMeshes();
    resetSceneObjectsState();
}
const ResetRegistration registration("scene/SceneObjects", resetSceneObjectsAndMeshes);
}
