// setupScene: programs, geometry, view, materials, textures and lights, once at start.
#include "scene/SceneSetup.h"

#include "data/DataFiles.h"
#include "lighting/LumaKit.h"
#include "render/GlErrors.h"
#include "render/VertexAttribs.h"
#include "render/ViewMatrix.h"
#include "scene/FloorAndWall.h"
#include "scene/SceneLights.h"
#include "scene/Textures.h"
#include "shaders/GlShaderMgr.h"

GLuint phongProgram = 0;
GLuint procTextureProgram = 0;
GLint currentTimeLoc = -1;
phGlobalData globalLighting;
phLightData sceneLights[4];
phMaterialData floorMaterial;
phMaterialData wallMaterial;
GlGeomSphere sphereMesh(4, 4);
GlGeomCylinder cylinderMesh(4, 4, 4);
GlGeomSphere markerSphere(10, 10);

namespace {

// Both programs share one vertex shader and differ in the last block of the fragment shader:
// an image texture or the animated procedural one.
void buildPrograms()
{
    GlShaderMgr::LoadShaderSource(findDataFile("LumaKit.glsl").c_str());
    GlShaderMgr::LoadShaderSource(findDataFile("MyShadersDemo.glsl").c_str());

    const char* const vertexBlocks[] = {"vertexShader_PhongPhong"};
    GLuint vertexShader = GlShaderMgr::CompileShader(1, vertexBlocks);

    const char* const phongBlocks[] = {"fragmentShader_PhongPhong", "calcPhongLighting",
                                       "applyTextureMap"};
    GLuint phongFragment = GlShaderMgr::CompileShader(3, phongBlocks);
    const GLuint phongShaders[] = {vertexShader, phongFragment};
    phongProgram = GlShaderMgr::LinkProgram(2, phongShaders);
    phRegisterShaderProgram(phongProgram);

    const char* const procBlocks[] = {"fragmentShader_PhongPhong", "calcPhongLighting",
                                      "MyProcTextureDemo"};
    GLuint procFragment = GlShaderMgr::CompileShader(3, procBlocks);
    const GLuint procShaders[] = {vertexShader, procFragment};
    procTextureProgram = GlShaderMgr::LinkProgram(2, procShaders);
    phRegisterShaderProgram(procTextureProgram);

    currentTimeLoc = glGetUniformLocation(procTextureProgram, "currentTime");
}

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

}  // namespace

void setupScene()
{
    buildPrograms();

    setupSceneGeometry();
    updateViewMatrix();
    checkGlErrors();

    setMaterials();
    setupTextures();
    checkGlErrors();

    globalLighting.GlobalAmbientColor.Set(0.1, 0.1, 0.1);
    globalLighting.NumLights = 4;
    globalLighting.LoadIntoUbo();

    // The markers glow with an emissive colour only: positions are all they need.
    markerSphere.BuildBuffers(attribPosition, attribNone, attribNone);

    setLightValues();
    updateLights();
    checkGlErrors();
}

void releaseSceneMeshes()
{
    sphereMesh.Release();
    cylinderMesh.Release();
    markerSphere.Release();
}
