// setupScene: programs, geometry, view, materials, textures and lights, once at start.
#include "scene/SceneSetup.h"

#include "render/GlErrors.h"
#include "render/VertexAttribs.h"
#include "render/ViewMatrix.h"
#include "scene/FloorAndWall.h"
#include "scene/ScenePrograms.h"
#include "scene/SceneLights.h"
#include "scene/Textures.h"

GLuint phongProgram = 0;
GLuint procTextureProgram = 0;
GLint currentTimeLoc = -1;
phGlobalData globalLighting;
phLightData sceneLights[4];
phMaterialData floorMaterial;
phMaterialData wallMaterial;
namespace {
constexpr int startResolution = 4;  // the meshes' slices and stacks before the M and m keys
}

GlGeomSphere sphereMesh(startResolution, startResolution);
GlGeomCylinder cylinderMesh(startResolution, startResolution, startResolution);
GlGeomSphere markerSphere(10, 10);

namespace {

void setMaterials()
{
    floorMaterial.AmbientColor.Set(0.1, 0.1, 0.1);
    floorMaterial.DiffuseColor.Set(0.4, 0.4, 0.4);
    floorMaterial.SpecularColor.Set(0.9, 0.9, 0.9);
    floorMaterial.SpecularExponent = 80.0f;

    wallMaterial.AmbientColor.Set(0.3, 0.3, 0.3);
    wallMaterial.DiffuseColor.Set(0.7, 0.7, 0.7);
    wallMaterial.SpecularColor.Set(0.9, 0.9, 0.9);
    wallMaterial.SpecularExponent = 40.0f;
}

// Three coloured point lights above the scene and a white spot light aimed down and back.
// Positions and the spot direction are put into eye space by updateLights().
void setLightValues()
{
    sceneLights[0].AmbientColor.Set(0.2, 0.2, 0.2);
    sceneLights[0].DiffuseColor.Set(0.8, 0.8, 0.8);
    sceneLights[0].SpecularColor.Set(0.9, 0.9, 0.9);
    sceneLights[0].IsEnabled = true;

    sceneLights[1].AmbientColor.Set(0.4, 0.4, 0.13);
    sceneLights[1].DiffuseColor.Set(0.7, 0.7, 0.2);
    sceneLights[1].SpecularColor.Set(0.7, 0.7, 0.0);
    sceneLights[1].IsEnabled = true;

    sceneLights[2].AmbientColor.Set(0.0, 0.4, 0.4);
    sceneLights[2].DiffuseColor.Set(0.3, 0.5, 0.5);
    sceneLights[2].SpecularColor.Set(0.6, 0.8, 0.8);
    sceneLights[2].IsEnabled = true;

    sceneLights[3].IsEnabled = true;
    sceneLights[3].IsSpotLight = true;
    sceneLights[3].DiffuseColor.Set(0.6, 0.6, 0.6);
    sceneLights[3].SpotCosCutoff = 0.95f;
    sceneLights[3].SpotExponent = 1.0f;
}

void setGlobalValues()
{
    globalLighting.GlobalAmbientColor.Set(0.1, 0.1, 0.1);
    globalLighting.NumLights = 4;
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

    setMaterials();
    setupTextures();
    checkGlErrors();

    setGlobalValues();
    globalLighting.LoadIntoUbo();

    // The markers glow with an emissive colour only: positions are all they need.
    markerSphere.BuildBuffers(attribPosition, attribNone, attribNone);

    setLightValues();
    updateLights();
    checkGlErrors();
}

void resetSceneState()
{
    globalLighting = phGlobalData{};
    for (auto& light : sceneLights) light = phLightData{};
    floorMaterial = phMaterialData{};
    wallMaterial = phMaterialData{};
    setMaterials();
    setGlobalValues();
    setLightValues();
    resetLightWorldGeometry();
    sphereMesh.SetResolution(startResolution, startResolution);
    cylinderMesh.SetResolution(startResolution, startResolution, startResolution);
}

void releaseSceneMeshes()
{
    sphereMesh.Release();
    cylinderMesh.Release();
    markerSphere.Release();
}
