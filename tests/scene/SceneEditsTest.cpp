// The scene's edits: every setter counts a change, those of the lighting records load them, and
// a frame with nothing changed leaves the count where it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "display/DisplayView.h"
#include "lighting/phLightingRecords.h"
#include "render/ChangeCount.h"
#include "render/SharedState.h"
#include "scene/ObjectPictures.h"
#include "scene/SceneControls.h"
#include "scene/SceneEdits.h"
#include "scene/SceneLights.h"
#include "scene/SceneModel.h"
#include "scene/SceneObjects.h"
#include "scene/SceneSetup.h"
#include "setup/SetupState.h"
#include "tests/scene/SceneFixture.h"

namespace {

// Checks the bookkeeping around edits through two numbers: the scene's change count and the serial
// of the last lighting load. A table of setters is run in order on one scene, and each must raise
// the count, and the serial too where its row says so. Key presses are then held to the same rule
// and must flip the value they control. The last test looks at the opposite case: once the scene
// has settled, drawing frames must leave the count alone.
class SceneEdits : public SceneTest {};

// A setter, and whether it loads the lighting records into the uniform buffer (the others
// change what is read at the draw: attributes, meshes, GL state, the display).
struct SetterRow {
    const char* name;
    std::function<void()> call;
    // When true, the load serial must rise during the call. When false, the serial is not checked.
    bool loadsLighting;
};

// An edit to a value other than the one the scene has, so that each row changes something.
DisplaySettings splitNormals()
{
    // Members not set here keep their defaults; the split with normals on the right is what makes
    // these settings differ from a default DisplaySettings.
    DisplaySettings d;
    d.split = true;
    d.right.show = Show::Normals;
    return d;
}

// The calls are wrapped in lambdas because the table is built before a scene or an OpenGL context
// exists. Order matters, as the rows share one scene: wireframe is switched on by one row and off
// by a later one, culling the other way round, and the mesh resolution goes to 7 and then 9, so
// the later setters still have something to change. The row for editRemoveLight asks for the light
// count when it runs and so removes the light added by the row before it. applySetupState comes
// last because it puts a whole state in place.
const SetterRow setterRows[] = {
    {"editGlobalSwitch Emissive", [] { editGlobalSwitch(GlobalSwitch::Emissive, false); }, true},
    {"editGlobalSwitch Ambient", [] { editGlobalSwitch(GlobalSwitch::Ambient, false); }, true},
    {"editGlobalSwitch Diffuse", [] { editGlobalSwitch(GlobalSwitch::Diffuse, false); }, true},
    {"editGlobalSwitch Specular", [] { editGlobalSwitch(GlobalSwitch::Specular, false); }, true},
    {"editGlobalSwitch LocalViewer", [] { editGlobalSwitch(GlobalSwitch::LocalViewer, false); }, true},
    {"editGlobalSwitch HalfwayVector", [] { editGlobalSwitch(GlobalSwitch::HalfwayVector, true); }, true},
    {"editGlobalAmbient", [] { editGlobalAmbient(Vec3(0.3, 0.2, 0.1)); }, true},
    {"editGlobalLighting", [] { editGlobalLighting(startGlobalLighting()); }, true},
    {"editLightSwitch", [] { editLightSwitch(0, phLightIsAttenuated, true); }, true},
    {"editLightVector", [] { editLightVector(0, phLightDiffuseColor, Vec3(0.5, 0.5, 0.5)); }, true},
    {"editLightNumber", [] { editLightNumber(0, phLightConstantAttenuation, 2.0); }, true},
    {"editLightEnabled", [] { editLightEnabled(0, false); }, true},
    {"editLightAttenuated", [] { editLightAttenuated(1, true); }, true},
    {"editLightPosition", [] { editLightPosition(0, Vec3(1, 2, 3)); }, true},
    {"editLightColour", [] { editLightColour(0, LightColour::Specular, Vec3(0.2, 0.2, 0.2)); }, true},
    {"editLightAttenuation", [] { editLightAttenuation(0, PanelAttenuation{1.0f, 0.5f, 0.25f}); }, true},
    {"editLightDirection", [] { editLightDirection(0, Vec3(0, -1, 0)); }, true},
    {"editSpotCutoffDegrees", [] { editSpotCutoffDegrees(0, 30.0); }, true},
    {"editSpotExponent", [] { editSpotExponent(0, 8.0f); }, true},
    {"editLightKind", [] { editLightKind(0, LightKind::Spot); }, true},
    {"editAddLight", [] { editAddLight(LightKind::Point); }, true},
    {"editRemoveLight", [] { editRemoveLight(sceneLightCount() - 1); }, true},
    {"editMaterialColour", [] { editMaterialColour(floorMaterial, MaterialColour::Diffuse, Vec3(0.1, 0.2, 0.3)); }, false},
    {"editMaterialShininess", [] { editMaterialShininess(wallMaterial, 12.0f); }, false},
    {"editMaterialTwoSided", [] { editMaterialTwoSided(wallMaterial, true); }, false},
    {"editCopyMaterialToAll", [] { editCopyMaterialToAll(earthObject); }, false},
    {"editObjectMaterial", [] { editObjectMaterial(earthObject, phMaterialData{}); }, false},
    {"editMeshResolution", [] { editMeshResolution(7); }, false},
    {"editAnimationRun", [] { editAnimationRun(false); }, false},
    {"editAnimationRate", [] { editAnimationRate(0.02); }, false},
    {"editScaleAnimationRate", [] { editScaleAnimationRate(2.0); }, false},
    {"editAnimationPhase", [] { editAnimationPhase(0.25); }, false},
    {"editWireframe", [] { editWireframe(true); }, false},
    {"editCulling", [] { editCulling(false); }, false},
    {"editHideObjects", [] { editHideObjects(true); }, false},
    {"editDisplaySettings", [] { editDisplaySettings(splitNormals()); }, false},
    {"setMeshResolution", [] { setMeshResolution(9); }, false},
    {"setWireframeMode", [] { setWireframeMode(false); }, false},
    {"setCullBackFaces", [] { setCullBackFaces(true); }, false},
    {"setAnimationRate", [] { setAnimationRate(0.05); }, false},
    {"scaleAnimationRate", [] { scaleAnimationRate(0.5); }, false},
    {"setSceneModelScale", [] { setSceneModelScale(2.0); }, false},
    {"setSceneModelTurn", [] { setSceneModelTurn(45.0); }, false},
    {"setSceneModelPosition", [] { setSceneModelPosition(1.0, -1.0); }, false},
    {"restoreStartPicture", [] { restoreStartPicture(earthTexture); }, false},
    {"applySetupState", [] { applySetupState(startSetupState()); }, true},
};

TEST_F(SceneEdits, EverySetterCountsAChangeAndLoadsTheLightingItChanges)
{
    for (const SetterRow& row : setterRows) {
        SCOPED_TRACE(row.name);
        // Both numbers are read again for each row, so a row is judged by its own call and not by
        // what earlier rows counted.
        const unsigned long count = sceneChangeCount();
        const unsigned long loads = phLastLoaded().serial;
        // OpenGL errors are recognized by their text on standard output, so the call runs with
        // that output captured.
        const std::string out = captureStdout(row.call);
        EXPECT_EQ(out.find("OpenGL ERROR"), std::string::npos) << out;
        // Greater, not exactly one more: a setter may count several changes, for instance when it
        // works through other setters.
        EXPECT_GT(sceneChangeCount(), count);
        if (row.loadsLighting) {
            EXPECT_GT(phLastLoaded().serial, loads);
        }
    }
}

// The keys go through the same edits: each flips its record, loads it and counts a change.
TEST_F(SceneEdits, KeysGoThroughTheEdits)
{
    // Stands in for keys whose value is not part of the lighting records, so there is no loaded
    // copy to compare.
    const auto always = [] { return true; };
    // The first function reads the value the key controls; the second compares the last loaded
    // records with that value, which shows that the flip was loaded and not just stored.
    const struct {
        int key;
        std::function<bool()> current, loadedFollows;
    } keys[] = {
        {GLFW_KEY_E, [] { return globalLighting.EnableEmissive; },
         [] { return phLastLoaded().global.EnableEmissive == globalLighting.EnableEmissive; }},
        {GLFW_KEY_V, [] { return globalLighting.LocalViewer; },
         [] { return phLastLoaded().global.LocalViewer == globalLighting.LocalViewer; }},
        {GLFW_KEY_1, [] { return sceneLights[0].IsEnabled; },
         [] { return phLastLoaded().lights[0].IsEnabled == sceneLights[0].IsEnabled; }},
        {GLFW_KEY_Q, [] { return hideSceneObjects; }, always},
        {GLFW_KEY_R, [] { return runAnimation; }, always},
        {GLFW_KEY_W, [] { return wireframeMode; }, always},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(testing::Message() << "key " << k.key);
        // The start value is read instead of assumed, so the check holds whichever way the switch
        // stood.
        const bool before = k.current();
        const unsigned long count = sceneChangeCount();
        // The press also fails the test if handling the key prints an OpenGL error.
        press(k.key);
        EXPECT_GT(sceneChangeCount(), count);
        EXPECT_NE(k.current(), before) << "the key flips its record";
        EXPECT_TRUE(k.loadedFollows()) << "and the uniform buffer holds the new value";
    }
}

// Once the frames after set-up have built what they draw with, a frame changes nothing: the
// browser's next frame then repeats it and asks glGetError nothing.
TEST_F(SceneEdits, AFrameWithNoChangeLeavesTheCount)
{
    // Two frames are drawn before the count is taken, because building things on first use may
    // itself count as a change.
    frame();
    frame();
    const unsigned long count = sceneChangeCount();
    frame();
    frame();
    EXPECT_EQ(sceneChangeCount(), count);
    editWireframe(true);
    // Exactly one more, unlike in the setter table: a single switch of wireframe must count once.
    EXPECT_EQ(sceneChangeCount(), count + 1);
    frame();
    frame();
    // Compared with the count from before the edit plus one, so a frame that set the drawing mode
    // again through a counting setter would fail here.
    EXPECT_EQ(sceneChangeCount(), count + 1) << "the frames after an edit change nothing more";
}

}  // namespace
