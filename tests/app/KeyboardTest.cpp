// Tests of onKey: what every key changes, in the program and in the GL context.
#include "app/Keyboard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/FrameLoop.h"
#include "app/Startup.h"
#include "app/ViewProjection.h"
#include "render/SharedState.h"
#include "scene/SceneControls.h"
#include "scene/SceneLights.h"
#include "scene/SceneObjects.h"
#include "scene/SceneSetup.h"
#include "tests/app/UniformProgram.h"
#include "tests/app/ViewChecks.h"
#include "tests/support/GlTestContext.h"

namespace {

// Everything a key may change, in the program and in the GL context.
struct ShellState {
    double animationRate;
    bool runAnimation, wireframeMode, cullBackFaces, hideSceneObjects;
    int meshResolution;
    double viewAzimuth, viewElevation, viewDistance;
    bool emissive, ambient, diffuse, specular, localViewer;
    bool lightOn[4];
    // The two GL values are kept beside the program's own flags, so a key that flips a flag
    // without telling GL, or the reverse, is noticed.
    GLint polygonMode;
    bool cullFaceEnabled;
    bool closeFlag;
};

// Takes a snapshot of the globals, the GL state and the window's close flag. It needs a current
// context and the test window.
ShellState captureState()
{
    ShellState s;
    s.animationRate = animationRate;
    s.runAnimation = runAnimation;
    s.wireframeMode = wireframeMode;
    s.cullBackFaces = cullBackFaces;
    s.hideSceneObjects = hideSceneObjects;
    s.meshResolution = meshResolution;
    s.viewAzimuth = viewAzimuth;
    s.viewElevation = viewElevation;
    s.viewDistance = viewDistance;
    s.emissive = globalLighting.EnableEmissive;
    s.ambient = globalLighting.EnableAmbient;
    s.diffuse = globalLighting.EnableDiffuse;
    s.specular = globalLighting.EnableSpecular;
    s.localViewer = globalLighting.LocalViewer;
    for (int i = 0; i < 4; ++i) s.lightOn[i] = sceneLights[i].IsEnabled;
    // GL may give a front and a back mode for this query, hence room for two; only the first is
    // compared.
    GLint modes[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    s.polygonMode = modes[0];
    s.cullFaceEnabled = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
    s.closeFlag = glfwWindowShouldClose(glTestWindow()) != 0;
    return s;
}

// Uses EXPECT throughout, so one failing case lists every field that differs. A field added to
// ShellState has to be added here and in captureState too, or its changes go unnoticed.
void expectState(const ShellState& got, const ShellState& want, const std::string& what)
{
    EXPECT_EQ(got.animationRate, want.animationRate) << what;
    EXPECT_EQ(got.runAnimation, want.runAnimation) << what;
    EXPECT_EQ(got.wireframeMode, want.wireframeMode) << what;
    EXPECT_EQ(got.cullBackFaces, want.cullBackFaces) << what;
    EXPECT_EQ(got.hideSceneObjects, want.hideSceneObjects) << what;
    EXPECT_EQ(got.meshResolution, want.meshResolution) << what;
    EXPECT_EQ(got.viewAzimuth, want.viewAzimuth) << what;
    EXPECT_EQ(got.viewElevation, want.viewElevation) << what;
    EXPECT_EQ(got.viewDistance, want.viewDistance) << what;
    EXPECT_EQ(got.emissive, want.emissive) << what;
    EXPECT_EQ(got.ambient, want.ambient) << what;
    EXPECT_EQ(got.diffuse, want.diffuse) << what;
    EXPECT_EQ(got.specular, want.specular) << what;
    EXPECT_EQ(got.localViewer, want.localViewer) << what;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(got.lightOn[i], want.lightOn[i]) << what << ", light " << i;
    EXPECT_EQ(got.polygonMode, want.polygonMode) << what;
    EXPECT_EQ(got.cullFaceEnabled, want.cullFaceEnabled) << what;
    EXPECT_EQ(got.closeFlag, want.closeFlag) << what;
}

// The start-up values of everything a key changes.
void resetShell()
{
    // The keys work on globals shared by all tests of the program, so a case that skipped this
    // would start from what the previous key left behind.
    resetAppState();
    resetViewState();
    resetSceneObjectsState();
    resetSceneLightsState();
    resetSceneState();
    setFixedGlState();
    // The Escape case sets this flag, and it would otherwise show up in the snapshots of the cases
    // after it.
    glfwSetWindowShouldClose(glTestWindow(), GLFW_FALSE);
}

void press(int key, int mods = 0, int action = GLFW_PRESS)
{
    // Calls the handler directly with scancode 0, so no window focus or event polling is involved.
    onKey(glTestWindow(), key, 0, action, mods);
}

class OnKey : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_GL_CONTEXT();
        setupScene();
        resetShell();
        updateViewMatrix();
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp was skipped or failed, and there may be no window then.
        // Clearing the flag keeps an Escape press from reaching later tests that use the same
        // window.
        if (glTestWindow()) glfwSetWindowShouldClose(glTestWindow(), GLFW_FALSE);
    }
};

const int ctrl = GLFW_MOD_CONTROL, shift = GLFW_MOD_SHIFT, alt = GLFW_MOD_ALT;

// One key press and what it should do. The effect edits a snapshot taken before the press into the
// one expected after it, so whatever it leaves alone is expected to stay unchanged.
struct KeyCase {
    const char* name;
    int key, mods;
    std::function<void(ShellState&)> effect;
};

// The results assume the values resetShell gives: mesh resolution 4, rate 0.01, elevation 0.25,
// azimuth and distance 0, all lights on. Modifiers are mixed in on purpose: Shift changes the
// meaning of M and F only, while Ctrl+W acts as W and Alt+F as F. The keys without a command must
// leave everything as it was.
const KeyCase keyCases[] = {
    {"Escape", GLFW_KEY_ESCAPE, 0, [](ShellState& s) { s.closeFlag = true; }},
    {"r", GLFW_KEY_R, 0, [](ShellState& s) { s.runAnimation = false; }},
    {"Shift+R", GLFW_KEY_R, shift, [](ShellState& s) { s.runAnimation = false; }},
    {"1", GLFW_KEY_1, 0, [](ShellState& s) { s.lightOn[0] = false; }},
    {"2", GLFW_KEY_2, shift, [](ShellState& s) { s.lightOn[1] = false; }},
    {"3", GLFW_KEY_3, 0, [](ShellState& s) { s.lightOn[2] = false; }},
    {"4", GLFW_KEY_4, 0, [](ShellState& s) { s.lightOn[3] = false; }},
    {"w", GLFW_KEY_W, 0,
     [](ShellState& s) {
         // Wireframe has to change both the program's flag and GL's polygon mode.
         s.wireframeMode = true;
         s.polygonMode = GL_LINE;
     }},
    {"Ctrl+W", GLFW_KEY_W, ctrl,
     [](ShellState& s) {
         s.wireframeMode = true;
         s.polygonMode = GL_LINE;
     }},
    {"c", GLFW_KEY_C, 0,
     [](ShellState& s) {
         s.cullBackFaces = false;
         s.cullFaceEnabled = false;
     }},
    {"Shift+M", GLFW_KEY_M, shift, [](ShellState& s) { s.meshResolution = 5; }},
    {"Ctrl+Shift+M", GLFW_KEY_M, ctrl | shift, [](ShellState& s) { s.meshResolution = 5; }},
    {"m", GLFW_KEY_M, 0, [](ShellState& s) { s.meshResolution = 3; }},
    {"Ctrl+m", GLFW_KEY_M, ctrl, [](ShellState& s) { s.meshResolution = 3; }},
    {"Shift+F", GLFW_KEY_F, shift, [](ShellState& s) { s.animationRate = 0.01 * std::sqrt(2.0); }},
    {"f", GLFW_KEY_F, 0, [](ShellState& s) { s.animationRate = 0.01 * std::sqrt(0.5); }},
    {"Alt+f", GLFW_KEY_F, alt, [](ShellState& s) { s.animationRate = 0.01 * std::sqrt(0.5); }},
    {"q", GLFW_KEY_Q, 0, [](ShellState& s) { s.hideSceneObjects = true; }},
    {"e", GLFW_KEY_E, 0, [](ShellState& s) { s.emissive = false; }},
    {"a", GLFW_KEY_A, shift, [](ShellState& s) { s.ambient = false; }},
    {"d", GLFW_KEY_D, 0, [](ShellState& s) { s.diffuse = false; }},
    {"s", GLFW_KEY_S, 0, [](ShellState& s) { s.specular = false; }},
    {"v", GLFW_KEY_V, 0, [](ShellState& s) { s.localViewer = true; }},
    {"Right", GLFW_KEY_RIGHT, 0, [](ShellState& s) { s.viewAzimuth = 0.01; }},
    {"Left", GLFW_KEY_LEFT, shift, [](ShellState& s) { s.viewAzimuth = -0.01; }},
    {"Up", GLFW_KEY_UP, 0, [](ShellState& s) { s.viewElevation = 0.25 + 0.01; }},
    {"Down", GLFW_KEY_DOWN, 0, [](ShellState& s) { s.viewElevation = 0.25 - 0.01; }},
    {"Home", GLFW_KEY_HOME, 0, [](ShellState& s) { s.viewDistance = -0.2; }},
    {"End", GLFW_KEY_END, 0, [](ShellState& s) { s.viewDistance = 0.2; }},
    {"z (no command)", GLFW_KEY_Z, 0, [](ShellState&) {}},
    {"Space (no command)", GLFW_KEY_SPACE, 0, [](ShellState&) {}},
    {"F1 (no command)", GLFW_KEY_F1, 0, [](ShellState&) {}},
};

}  // namespace

TEST_F(OnKey, PressAndRepeatMakeTheChangeOfTheKeyAndNothingElse)
{
    for (int action : {GLFW_PRESS, GLFW_REPEAT}) {
        for (const auto& c : keyCases) {
            // Reset for every case, because the expected values are counted from the start-up
            // state and must not add up from key to key.
            resetShell();
            ShellState want = captureState();
            // Applied to the snapshot before the key is pressed, so the comparison covers side
            // effects as well as the intended change.
            c.effect(want);
            press(c.key, c.mods, action);
            expectState(captureState(), want,
                        std::string(c.name) + (action == GLFW_PRESS ? " press" : " repeat"));
        }
    }
}

TEST_F(OnKey, ReleaseChangesNothing)
{
    for (const auto& c : keyCases) {
        resetShell();
        const ShellState want = captureState();
        // Runs the same table as the press test, so a key that acted on its release, and so twice
        // per stroke, would fail here.
        press(c.key, c.mods, GLFW_RELEASE);
        expectState(captureState(), want, std::string(c.name) + " release");
    }
}

TEST_F(OnKey, TogglesFlipBackOnTheSecondPress)
{
    // Only the on/off keys. M, F and the view keys move a value by steps and have no state to flip
    // back to.
    const int keys[] = {GLFW_KEY_R, GLFW_KEY_1, GLFW_KEY_2, GLFW_KEY_3, GLFW_KEY_4, GLFW_KEY_W,
                        GLFW_KEY_C, GLFW_KEY_Q, GLFW_KEY_E, GLFW_KEY_A, GLFW_KEY_D, GLFW_KEY_S,
                        GLFW_KEY_V};
    for (int key : keys) {
        resetShell();
        const ShellState start = captureState();
        press(key);
        // The second press holds Shift, which also shows that the modifier makes no difference to
        // a toggle.
        press(key, shift);
        expectState(captureState(), start, "key " + std::to_string(key) + " twice");
    }
}

TEST_F(OnKey, MeshResolutionStaysWithin3And80AndReachesTheMeshes)
{
    // Both limits are tried from the limit itself and from one step inside it: 80 stays 80 and 79
    // becomes 80, while 3 stays 3 and 4 becomes 3.
    const struct {
        int start, mods, result;
    } cases[] = {{80, shift, 80}, {79, shift, 80}, {4, shift, 5},
                 {3, 0, 3},       {4, 0, 3},       {5, 0, 4}};
    for (const auto& c : cases) {
        meshResolution = c.start;
        // 10 is none of the expected results, so the checks below pass only if the key press set
        // the meshes. That holds at the limits too: from 80 the number does not change, yet the
        // meshes must go from 10 to 80.
        sphereMesh.SetResolution(10, 10);
        cylinderMesh.SetResolution(10, 10, 10);
        press(GLFW_KEY_M, c.mods);
        const std::string what = "from " + std::to_string(c.start);
        EXPECT_EQ(meshResolution, c.result) << what;
        EXPECT_EQ(sphereMesh.GetSlices(), c.result) << what;
        EXPECT_EQ(sphereMesh.GetStacks(), c.result) << what;
        EXPECT_EQ(cylinderMesh.GetSlices(), c.result) << what;
        EXPECT_EQ(cylinderMesh.GetStacks(), c.result) << what;
        EXPECT_EQ(cylinderMesh.GetRings(), c.result) << what;
    }
}

TEST_F(OnKey, FasterThenSlowerLeavesTheRateOneUlpAboveWhereItStarted)
{
    press(GLFW_KEY_F, shift);
    // Compared exactly, which fixes the factor as the double nearest to the square root of 2.
    EXPECT_EQ(animationRate, 0.01 * 1.4142135623730951);
    press(GLFW_KEY_F);
    // The two factors are rounded, so their product is not quite 1 and the rate ends on the next
    // double above 0.01. The exact comparison notices any change in the factors or in the order of
    // the products.
    EXPECT_EQ(animationRate, std::nextafter(0.01, 1.0));
}

// A held key (3000 presses, two minutes of auto-repeat) stops at the last step inside the
// bounds, the phase stays in [0, 1) there, and as many presses of the other key come back to
// the start.
TEST_F(OnKey, HeldFasterOrSlowerStopsAtABoundAndTheOtherKeyComesBack)
{
    // How many presses change the rate, and where it then stands. Each step is a factor of the
    // square root of 2: 21 steps up give 0.01 * 2^10.5, about 14.48, and a 22nd would give 20.48;
    // 39 steps down give about 1.35e-8. A step that would leave the bounds is dropped, not cut to
    // the bound.
    struct Direction {
        int mods, backMods, steps;
        double bound;
    };
    for (const Direction d : {Direction{shift, 0, 21, 0.01 * std::pow(2.0, 10.5)},
                              Direction{0, shift, 39, 0.01 * std::pow(2.0, -19.5)}}) {
        SCOPED_TRACE(d.mods == shift ? "Shift+F" : "F");
        animationRate = 0.01;
        int changes = 0;
        for (int i = 0; i < 3000; ++i) {
            const double before = animationRate;
            press(GLFW_KEY_F, d.mods);
            // Counts the presses that had an effect. Of the 3000, only the first 21 or 39 may,
            // which shows that the rate stands still once stopped.
            if (animationRate != before) ++changes;
        }
        EXPECT_EQ(changes, d.steps);
        // Tolerance: 39 products, each rounded by at most half an ulp.
        EXPECT_NEAR(animationRate, d.bound, d.bound * 64 * 2.220446049250313e-16);
        EXPECT_GE(animationRate, minAnimationRate);
        EXPECT_LE(animationRate, maxAnimationRate);

        animationTime = 0.0;
        // At the upper end one frame advances the phase by more than 14 whole turns, so taking off
        // a single 1 would not bring it back below 1.
        for (int frame = 0; frame < 1000; ++frame) {
            advanceAnimation();
            ASSERT_GE(animationTime, 0.0) << "frame " << frame;
            ASSERT_LT(animationTime, 1.0) << "frame " << frame;
        }

        for (int i = 0; i < d.steps; ++i) press(GLFW_KEY_F, d.backMods);
        // Tolerance: 78 products, each rounded by at most half an ulp.
        EXPECT_NEAR(animationRate, 0.01, 0.01 * 64 * 2.220446049250313e-16);
        const double back = animationRate;
        // One press beyond the start must still move the rate, since 0.01 is an ordinary value on
        // the way to the other bound.
        press(GLFW_KEY_F, d.backMods);
        EXPECT_NE(animationRate, back) << "the way back is not stopped at the start";
    }
    animationTime = 0.0;
}

TEST_F(OnKey, HeldRightOrLeftWrapsTheAzimuthPastPi)
{
    for (int key : {GLFW_KEY_RIGHT, GLFW_KEY_LEFT}) {
        const double step = key == GLFW_KEY_RIGHT ? 0.01 : -0.01;
        viewAzimuth = 0.0;
        double sum = 0.0;
        // 314 steps of 0.01 reach 3.14, still short of pi (3.14159), so no wrap may happen yet.
        // The 315th makes 3.15, and 3.15 - 6.2831853 = -3.1331853; Left mirrors this.
        for (int i = 1; i <= 314; ++i) {
            press(key, 0, i == 1 ? GLFW_PRESS : GLFW_REPEAT);
            // Added up step by step like the angle itself, so both collect the same rounding and
            // can be compared exactly; i * step could differ in the last bits.
            sum += step;
            ASSERT_EQ(viewAzimuth, sum) << "step " << i;
        }
        press(key, 0, GLFW_REPEAT);
        // Keeps the order of add first, then wrap, for the same exact match.
        const double wrapped = key == GLFW_KEY_RIGHT ? (sum + step) - 6.283185307179586
                                                     : (sum + step) + 6.283185307179586;
        EXPECT_EQ(viewAzimuth, wrapped);
        EXPECT_NEAR(viewAzimuth, key == GLFW_KEY_RIGHT ? -3.1331853 : 3.1331853, 1e-7);
    }
}

TEST_F(OnKey, HeldUpOrDownStopsExactlyAtTheElevationLimit)
{
    const double limit = 1.5207963267948965;
    // From 0.25, 127 steps of 0.01 give 1.52, just below the limit of pi/2 - 0.05 (about 1.5208).
    // The 128th would give 1.53 and is cut to the limit.
    for (int i = 1; i <= 127; ++i) press(GLFW_KEY_UP, 0, GLFW_REPEAT);
    EXPECT_LT(viewElevation, limit);
    press(GLFW_KEY_UP, 0, GLFW_REPEAT);
    EXPECT_EQ(viewElevation, limit);
    press(GLFW_KEY_UP, 0, GLFW_REPEAT);
    EXPECT_EQ(viewElevation, limit);

    // The way from one limit to the other is about 3.04, or 305 steps, so 400 presses go well past
    // it.
    for (int i = 0; i < 400; ++i) press(GLFW_KEY_DOWN, 0, GLFW_REPEAT);
    EXPECT_EQ(viewElevation, -limit);
}

TEST_F(OnKey, HeldHomeOrEndStopsExactlyAtTheDistanceLimits)
{
    // 75 steps of 0.2 would be 15 exactly, but the rounded sum stays slightly above -15, so it
    // takes a 76th press to land on the limit.
    for (int i = 1; i <= 75; ++i) press(GLFW_KEY_HOME, 0, GLFW_REPEAT);
    EXPECT_GT(viewDistance, -15.0);
    EXPECT_LT(viewDistance, -14.9);
    press(GLFW_KEY_HOME, 0, GLFW_REPEAT);
    EXPECT_EQ(viewDistance, -15.0);

    // Back to the start-up distance, from which 249 steps give about 49.8 and the 250th reaches
    // 50. The press after that shows that the limit holds.
    viewDistance = 0.0;
    for (int i = 1; i <= 249; ++i) press(GLFW_KEY_END, 0, GLFW_REPEAT);
    EXPECT_LT(viewDistance, 50.0);
    EXPECT_GT(viewDistance, 49.7);
    press(GLFW_KEY_END, 0, GLFW_REPEAT);
    EXPECT_EQ(viewDistance, 50.0);
    press(GLFW_KEY_END, 0, GLFW_REPEAT);
    EXPECT_EQ(viewDistance, 50.0);
}

TEST_F(OnKey, ViewKeysRebuildTheViewAndUploadTheProjection)
{
    const UniformProgramAsPhong uniforms;
    // Fatal, since the checks below read their results from this program.
    ASSERT_NE(uniforms.program, 0u);
    for (int key : {GLFW_KEY_RIGHT, GLFW_KEY_LEFT, GLFW_KEY_UP, GLFW_KEY_DOWN, GLFW_KEY_HOME,
                    GLFW_KEY_END}) {
        // Each key gets its own setup and check, and the message carries the key's code, so a
        // failure can be traced to one key.
        startViewCase(uniforms.program);
        press(key);
        expectViewAndProjectionRebuilt(uniforms.program, "key " + std::to_string(key));
    }
}
