// setupScene: programs, geometry, view, materials, textures and lights, once at start.
#include "scene/SceneSetup.h"

#include "render/GlErrors.h"
#include "render/VertexAttribs.h"
#include "render/ViewMatrix.h"
#include "scene/FloorAndWall.h"
#include "scene/LightGuides.h"
#include "scene/ScenePrograms.h"
#include "scene/SceneLights.h"
#include "scene/SceneObjects.h"
#include "scene/Textures.h"

GLuint phongProgram = 0;
GLuint procTextureProgram = 0;
GLint currentTimeLoc = -1;
phGlobalData globalLighting;
namespace {
constexpr int startResolution = 4;  // the meshes' slices and stacks before the M and m keys
}

GlGeomSphere sphereMesh(startResolution, startResolution);
GlGeomCylinder cylinderMesh(startResolution, startResolution, startResolution);
GlGeomSphere markerSphere(10, 10);

namespace {

void setGlobalValues()
{
    globalLighting.GlobalAmbientColor.Set(0.1, 0.1, 0.1);
    globalLighting.NumLights = startLightCount;
}

}  // namespace

void setupScene()
{
    const ScenePrograms built = buildScenePrograms(false);
    phongProgram = built.phong;
    procTextureProgram = built.procTexture;
    currentTimeLoc = glGetUniformLocation(procTextureProgram, "currentTime");

    setupSceneGeometry();
    updateViewMatrix();
    checkGlErrors();

    resetSceneObjects();
    setupTextures();
    checkGlErrors();

    setGlobalValues();
    globalLighting.LoadIntoUbo();

    // The markers glow with an emissive colour only: positions are all they need.
    markerSphere.BuildBuffers(attribPosition, attribNone, attribNone);

    resetSceneLights();
    updateLights();
    checkGlErrors();
}

void resetSceneState()
{
    globalLighting = phGlobalData{};
    resetSceneObjects();
    setGlobalValues();
    resetSceneLights();
    sphereMesh.SetResolution(startResolution, startResolution);
    cylinderMesh.SetResolution(startResolution, startResolution, startResolution);
}

void releaseSceneMeshes()
{
    sphereMesh.Release();
    cylinderMesh.Release();
    markerSphere.Release();
    releaseLightGuides();
}
