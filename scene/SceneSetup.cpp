// setupScene: programs, geometry, view, materials, textures and lights, once at start.
#include "scene/SceneSetup.h"
#include "resets/ResetRegistry.h"

#include "diagnostics/DiagnosticSink.h"
#include "render/GlErrors.h"
#include "render/SharedState.h"
#include "render/VertexAttribs.h"
#include "render/ViewMatrix.h"
#include "scene/LightGuides.h"
#include "scene/ObjectPick.h"
#include "scene/PixelProbe.h"
#include "scene/ObjectPictures.h"
#include "scene/SceneModel.h"
#include "scene/ScenePrograms.h"
#include "scene/SceneLights.h"
#include "scene/SceneObjects.h"
#include "scene/ShaderReload.h"
#include "scene/Textures.h"

namespace {

// Brings the scene up on a live GL context, and resets or releases it later. setupScene stores the
// programs first, since setupTextures selects phongProgram and the time uniform is looked up in
// procTextureProgram. The reset functions put back values and drop names, while releaseSceneMeshes
// gives up the GL objects themselves. setGlobalValues copies just two fields, so resetSceneState
// clears the whole record before calling it.
void setGlobalValues()
{
    const phGlobalData start = startGlobalLighting();
    globalLighting.GlobalAmbientColor = start.GlobalAmbientColor;
    globalLighting.NumLights = start.NumLights;
}

}  // namespace

void setupScene()
{
    // What the build prints still goes where it always went; the copy is for the panel.
    DiagnosticSink::BeginCapture();
    const ScenePrograms built = buildScenePrograms(false);
    noteStartupShaderBuild(sceneProgramsComplete(built), DiagnosticSink::EndCapture(), built.lumaKitFile,
                           built.demoFile);
    // Stored even after a failed build, so either name may be 0 from here on; a later successful
    // reload replaces both.
    phongProgram = built.phong;
    procTextureProgram = built.procTexture;
    currentTimeLoc = glGetUniformLocation(procTextureProgram, "currentTime");

    buildObjectMeshes();
    updateViewMatrix();
    checkGlErrors();

    releaseSceneModel();
    resetObjectPicturesState();
    // Until this copy the live rows have a null draw, and renderScene passes over such rows.
    resetSceneObjectsState();
    setupTextures();
    checkGlErrors();

    setGlobalValues();
    globalLighting.LoadIntoUbo();

    // The markers glow with an emissive colour only: positions are all they need.
    markerSphere.BuildBuffers(attribPosition, attribNone, attribNone);

    resetSceneLightsState();
    updateLights();
    checkGlErrors();
}

void resetSceneState()
{
    // This changes the record in memory only; the buffer keeps its old contents until LoadIntoUbo
    // is called, as setupScene does after setting the values.
    globalLighting = phGlobalData{};
    setGlobalValues();
}

void resetSceneSetupState()
{
    phongProgram = procTextureProgram = 0;
    // -1 is also what GL returns for a uniform it cannot find, and it ignores writes to that
    // location in the current program.
    currentTimeLoc = -1;
    markerSphere.Forget();
    resetSceneState();
}

void releaseSceneMeshes()
{
    releaseObjectMeshes();
    markerSphere.Release();
    releaseLightGuides();
    releaseSceneModel();
    releaseObjectPick();
    releasePixelInspect();
}

namespace {
const ResetRegistration registration("scene/SceneSetup", resetSceneSetupState);
}
