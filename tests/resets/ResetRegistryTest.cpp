// The reset registry: which pieces register, and that resetAllState brings each of them back.
#include "resets/ResetRegistry.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/InputQuiet.h"
#include "app/Mouse.h"
#include "app/Screenshot.h"
#include "app/ShaderFileWatch.h"
#include "diagnostics/DiagnosticSink.h"
#include "display/DisplayView.h"
#include "app/ViewProjection.h"
#include "lighting/LumaKit.h"
#include "lighting/phLightingRecords.h"
#include "lighting/phMaterialBlock.h"
#include "panel/LightingPanel.h"
#include "panel/NumericFields.h"
#include "panel/PanelInput.h"
#include "panel/PanelItemPlaces.h"
#include "panel/PanelModelSection.h"
#include "panel/PanelScale.h"
#include "panel/PanelSetupSection.h"
#include "panel/PanelLightsSection.h"
#include "panel/PanelPixelSection.h"
#include "panel/PanelVisibility.h"
#include "panel/PanelWindow.h"
#include "panel/ShaderPane.h"
#include "render/GlErrors.h"
#include "render/ProgramSelect.h"
#include "render/SharedState.h"
#include "render/ViewMatrix.h"
#include "shaders/ShaderRecords.h"
#include "scene/FloorAndWall.h"
#include "scene/ProbePass.h"
#include "scene/LightGuides.h"
#include "scene/ModelParts.h"
#include "scene/ObjectPick.h"
#include "scene/ObjectPictures.h"
#include "scene/PixelProbe.h"
#include "scene/RippleSurface.h"
#include "scene/SceneModelLoad.h"
#include "scene/SceneLights.h"
#include "scene/SceneModel.h"
#include "scene/SceneObjects.h"
#include "scene/SceneSetup.h"
#include "scene/ShaderReload.h"
#include "scene/Textures.h"
#include "setup/SetupFile.h"
#include "setup/SetupState.h"
#include "shaders/GlShaderMgr.h"
#include "tests/shaders/TempDir.h"
#include "tests/support/GlTestContext.h"
#include "variants/ProgramVariants.h"

namespace {

// One piece of state: how a test moves it away from its start, and how it reads as at start.
struct Piece {
    const char* name;  // as registered
    std::function<void()> change;
    std::function<bool()> atStart;
};

// A one-triangle model in a folder of its own, removed when the tests end.
std::string modelFile()
{
    static const TempDir dir;
    return dir.Write("triangle.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
}

// All zeros: projMatrix before the first updateProjection.
bool isZero(const Mat4& m)
{
    for (double element : m.m)
        if (element != 0.0) return false;
    return true;
}

// Every registered piece with a way to read it from outside its file. The GL-object pieces read
// as at start when their names are forgotten (0); setupScene, run before the changes, made them.
const std::vector<Piece>& pieces()
{
    static const std::vector<Piece> table = {
        {"app/InputQuiet", [] { noteUserInput(); }, [] { return secondsSinceUserInput() >= 1000.0; }},
        {"app/Screenshot", [] { requestScreenshot(); }, [] { return !screenshotRequested(); }},
        {"display/DisplayView",
         [] {
             displaySettings.split = true;
             displaySettings.main.show = Show::Normals;
             drawnView.perVertex = true;
         },
         [] { return displaySettings == DisplaySettings{} && drawnView == DisplayView{}; }},
        {"lighting/LumaKit", [] {}, [] { return !phUbo::layout.setupDone && phUbo::layout.buffer == 0; }},
        {"lighting/phLightingRecords", [] {}, [] { return phLastLoaded().global.NumLights == 0; }},
        {"render/GlErrors",
         [] {
             // One error line printed, then the checks paused (checked apart, with a context).
             captureStdout([] { reportGlErrors([] { static int calls = 0; return ++calls % 2 ? GLenum(GL_INVALID_ENUM) : GLenum(GL_NO_ERROR); }); });
             setGlErrorChecksPaused(true);
         },
         [] { return glErrorLinesPrinted() == 0; }},
        {"render/ProgramSelect", [] { selectProgram(phongProgram); },
         [] { return selectedDrawProgram() == 0 && modelviewMatLoc == -1 && applyTextureLoc == -1; }},
        {"render/SharedState",
         [] {
             windowWidth = 333;
             animationRate = 0.5;
             hideSceneObjects = true;
             runAnimation = false;
             meshResolution = 9;
         },
         [] {
             return windowWidth == startWindowWidth && windowHeight == startWindowHeight &&
                    animationTime == 0.0 && animationRate == startAnimationRate && !wireframeMode &&
                    cullBackFaces && !hideSceneObjects && meshResolution == startMeshResolution && runAnimation;
         }},
        {"render/ViewMatrix",
         [] {
             viewAzimuth = 1.0;
             viewDistance = 7.0;
             updateViewMatrix();
         },
         [] {
             return viewAzimuth == startViewAzimuth && viewElevation == startViewElevation &&
                    viewDistance == startViewDistance && isZero(projMatrix);
         }},
        {"scene/ObjectPictures", [] { captureStdout([] { EXPECT_TRUE(setSlotPicture(earthTexture, "RoughWood.bmp")); }); },
         [] { return replacedPicture(earthTexture).empty(); }},
        {"scene/SceneLights", [] { removeSceneLight(0); }, [] { return sceneLightCount() == startLightCount; }},
        {"scene/SceneModel", [] { captureStdout([] { EXPECT_TRUE(loadSceneModel(modelFile())); }); },
         [] { return !sceneModelLoaded() && lastSceneModelMessage().empty(); }},
        {"scene/SceneObjects", [] { floorMaterial.SpecularExponent = 3.0f; },
         [] {
             return floorMaterial.SpecularExponent == startObjects[floorObject].material.SpecularExponent &&
                    sceneVaos[floorSlot] == 0 && sceneVaos[rippleSlot] == 0 && quadEbo == 0 && rippleEbo == 0 &&
                    sphereMesh.GetVao() == 0 && cylinderMesh.GetVao() == 0;
         }},
        {"scene/SceneSetup", [] { globalLighting.GlobalAmbientColor.Set(1, 1, 1); },
         [] {
             return phongProgram == 0 && procTextureProgram == 0 && currentTimeLoc == -1 &&
                    globalLighting.GlobalAmbientColor.x == startGlobalLighting().GlobalAmbientColor.x &&
                    markerSphere.GetVao() == 0;
         }},
        {"scene/ShaderReload", [] { captureStdout([] { reloadShaderPrograms(); }); },
         [] { return lastShaderReloadResult().messages.empty() && !lastShaderReloadResult().ok; }},
        {"scene/Textures", [] {}, [] { return textureIds[0] == 0; }},
        {"setup/SetupFile", [] { captureStdout([] { loadSetupText("{", "broken.json"); }); },
         [] { return lastSetupReport().empty(); }},
        {"shaders/GlShaderMgr", [] {}, [] { return GlShaderMgr::Registry().empty(); }},
        {"variants/ProgramVariants", [] {}, [] { return programVariantCount() == 0; }},
    };
    return table;
}

// Registered pieces that no test can read from outside their file (their state is private to it
// and seen only through drawing the panel or a pointer drag); resetAllState still runs them.
// Naming each reset here links its file into this program, so that it registers.
struct UnreadPiece {
    const char* name;
    ResetFunction reset;
};
const UnreadPiece unreadPieces[] = {
    {"app/Mouse", resetMouseState},
    {"app/ShaderFileWatch", resetShaderFileWatchState},
    {"diagnostics/DiagnosticSink", resetDiagnosticSinkState},
    {"lighting/phMaterialBlock", resetMaterialBlockState},
    {"panel/LightingPanel", resetLightingPanelState},
    {"panel/NumericFields", resetNumericFields},
    {"panel/PanelInput", clearPanelInput},
    {"panel/PanelItemPlaces", resetPanelItemPlacesState},
    {"panel/PanelModelSection", resetPanelModelSectionState},
    {"panel/PanelScale", resetPanelScaleState},
    {"panel/PanelSetupSection", resetPanelSetupSectionState},
    {"panel/PanelLightsSection", resetLightsSection},
    {"panel/PanelPixelSection", resetPanelPixelSectionState},
    {"panel/PanelVisibility", resetPanelVisibility},
    {"panel/ShaderPane", resetShaderPaneState},
    {"scene/InspectPass", resetInspectPassState},
    {"scene/LightGuides", resetLightGuidesState},
    {"scene/ModelParts", resetModelPartsState},
    {"scene/ObjectPick", resetObjectPickState},
    {"scene/PixelInspect", resetPixelInspectState},
    {"scene/SceneModelLoad", resetSceneModelLoadState},
    {"setup/SetupState", resetSetupStepState},
    {"shaders/ShaderRecords", resetShaderRecordsState},
};

TEST(ResetRegistry, EveryRegisteredPieceIsInTheTableOrNamedAsUnread)
{
    std::vector<std::string> known;
    for (const UnreadPiece& p : unreadPieces) {
        EXPECT_NE(p.reset, nullptr) << p.name;
        known.push_back(p.name);
    }
    for (const Piece& p : pieces()) known.push_back(p.name);
    std::sort(known.begin(), known.end());
    // A new piece of state registers its reset and gets a row here; a row whose piece no longer
    // registers fails too.
    EXPECT_EQ(registeredResetPieces(), known);
}

TEST(ResetRegistry, ResetAllStateBringsEveryPieceBackToItsStart)
{
    REQUIRE_GL_CONTEXT();
    glfwSetTime(2000.0);  // the time since the last input reads as at least 1000 s at start
    const std::string setupOutput = captureStdout([] { setupScene(); });
    ASSERT_EQ(setupOutput.find("OpenGL ERROR"), std::string::npos) << setupOutput;
    updateProjection();
    for (const Piece& p : pieces()) p.change();
    for (const Piece& p : pieces()) EXPECT_FALSE(p.atStart()) << p.name << " did not change";

    releaseSceneMeshes();
    resetAllState();
    for (const Piece& p : pieces()) EXPECT_TRUE(p.atStart()) << p.name << " is not back at its start";
    // The checks run again: a pending error is found and printed.
    takeGlErrors();
    glEnable(0x7fff);
    EXPECT_EQ(captureStdout([] { EXPECT_TRUE(checkGlErrors()); }), "OpenGL ERROR: GL_INVALID_ENUM.\n");
}

TEST(ResetRegistry, ResetAllStateNeedsNoContext)
{
    // No GL call: the registry runs before any context exists (a fresh process here, unless the
    // case above ran first), and every piece still reads as at start.
    resetAllState();
    for (const Piece& p : pieces()) {
        // The time since the last input is read on GLFW's clock, which runs only once GLFW is
        // set up.
        if (std::string(p.name) == "app/InputQuiet") continue;
        EXPECT_TRUE(p.atStart()) << p.name;
    }
}

}  // namespace
