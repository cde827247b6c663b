// Save, then load, gives the same uniform-buffer bytes, the same draws with the same vertex
// attributes and the same picture; "Reset to start" gives the first frame exactly.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "lighting/LumaKit.h"
#include "scene/SceneEdits.h"
#include "render/SharedState.h"
#include "scene/SceneLights.h"
#include "scene/SceneObjects.h"
#include "scene/SceneSetup.h"
#include "setup/SetupFile.h"
#include "setup/SetupJson.h"
#include "setup/SetupState.h"
#include "tests/scene/DrawRecorder.h"
#include "tests/scene/SceneFixture.h"
#include "tests/shaders/TempDir.h"

namespace {

// The global block and the elements of the lights in use, as the buffer holds them.
std::vector<unsigned char> usedUniformBytes()
{
    const phUboLayout& l = phUbo::layout;
    const size_t size = static_cast<size_t>(l.lightOffset + sceneLightCount() * l.stride);
    std::vector<unsigned char> bytes(size);
    glBindBuffer(GL_UNIFORM_BUFFER, l.buffer);
    glGetBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(size), bytes.data());
    return bytes;
}

struct Capture {
    std::vector<unsigned char> uniforms;
    std::vector<DrawRecord> draws;
    Image picture;
};

}  // namespace

class SetupRoundTrip : public SceneTest {
protected:
    // Every part of the state away from its start: lights added, removed and of other kinds,
    // materials, global switches, view, meshes, polygon mode, culling and the animation.
    void changeEverything()
    {
        pressTimes(GLFW_KEY_LEFT, 40);
        pressTimes(GLFW_KEY_UP, 20);
        pressTimes(GLFW_KEY_HOME, 10);
        pressTimes(GLFW_KEY_M, 5, GLFW_MOD_SHIFT);
        press(GLFW_KEY_C);
        press(GLFW_KEY_V);
        press(GLFW_KEY_2);
        pressTimes(GLFW_KEY_F, 3, GLFW_MOD_SHIFT);
        globalLighting.UseHalfwayVector = true;
        globalLighting.LoadIntoUbo();
        setSceneLightKind(2, LightKind::Spot);
        setSceneLightKind(3, LightKind::Point);
        addSceneLight(LightKind::Directional);
        addSceneLight(LightKind::Spot);
        removeSceneLight(0);
        editLightPosition(0, Vec3(1.25, 6.5, -2));
        editLightAttenuated(0, true);
        editLightAttenuation(0, PanelAttenuation{0.5f, 0.1f, 0.02f});
        editSpotCutoffDegrees(1, 33.3);
        editSpotExponent(1, 12.5f);
        editLightDirection(3, Vec3(0.3, -0.9, 0.1));
        editLightColour(3, LightColour::Diffuse, Vec3(0.9, 0.1, 0.33));
        editMaterialColour(sceneObjects[jupiterObject].material, MaterialColour::Emissive, Vec3(0.2, 0.05, 0));
        editMaterialShininess(floorMaterial, 7.25f);
        sceneObjects[cylinderCapsObject].material.MaterialFlag = true;
        animationTime = 0.4375;
    }

    Capture capture()
    {
        Capture c;
        {
            DrawRecorder recorder;
            c.picture = frame();
            c.draws = recorder.Draws();
        }
        c.uniforms = usedUniformBytes();
        return c;
    }
    TempDir dir;
};

TEST_F(SetupRoundTrip, SaveThenLoadGivesTheSameBytesDrawsAndPicture)
{
    changeEverything();
    std::string name;
    {
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(dir.PathOf(""));
        captureStdout([&] { name = saveSetupFileNow(); });
        std::filesystem::current_path(previous);
    }
    ASSERT_FALSE(name.empty());
    const std::string savedText = setupToJson(currentSetupState());
    const Capture before = capture();

    resetSetupToStart();
    frame();  // a frame of the start state between the two
    captureStdout([&] { ASSERT_TRUE(loadSetupFile(dir.PathOf(name))); });
    EXPECT_EQ(setupToJson(currentSetupState()), savedText);
    const Capture after = capture();

    EXPECT_EQ(after.uniforms, before.uniforms) << "the uniform buffer differs after the round trip";
    ASSERT_EQ(after.draws.size(), before.draws.size());
    for (size_t i = 0; i < before.draws.size(); i++) {
        SCOPED_TRACE("draw " + std::to_string(i));
        const DrawRecord& a = before.draws[i];
        const DrawRecord& b = after.draws[i];
        EXPECT_EQ(b.count, a.count);
        EXPECT_EQ(b.program, a.program);
        EXPECT_EQ(std::memcmp(b.material, a.material, sizeof a.material), 0) << "vertex attributes 3 to 8";
        EXPECT_EQ(std::memcmp(b.modelview, a.modelview, sizeof a.modelview), 0);
    }
    // The same bytes in and the same GL calls give the same pixels: none may differ.
    EXPECT_EQ(after.picture.countDifferences(before.picture, 0), 0);
}

// The compact text of a link reads back as the same state as the indented file.
TEST_F(SetupRoundTrip, CompactAndIndentedTextsReadBackAlike)
{
    changeEverything();
    const SetupState state = currentSetupState();
    const SetupParse compact = parseSetupJson(setupToJson(state, false), "link");
    const SetupParse indented = parseSetupJson(setupToJson(state, true), "file");
    ASSERT_TRUE(compact.ok) << compact.error;
    ASSERT_TRUE(indented.ok) << indented.error;
    EXPECT_TRUE(compact.warnings.empty());
    EXPECT_EQ(setupToJson(compact.state), setupToJson(state));
    EXPECT_EQ(setupToJson(indented.state), setupToJson(state));
    EXPECT_EQ(setupToJson(state, false).find('\n'), std::string::npos);
    EXPECT_LT(setupToJson(state, false).size(), setupToJson(state, true).size());
}

// "Reset to start": the first frame (the golden picture's state), pixel for pixel.
TEST_F(SetupRoundTrip, ResetToStartGivesTheFirstFrameExactly)
{
    const Capture first = capture();
    changeEverything();
    press(GLFW_KEY_W);
    press(GLFW_KEY_Q);
    press(GLFW_KEY_R);
    frame();
    resetSetupToStart();
    EXPECT_EQ(setupToJson(currentSetupState()), setupToJson(startSetupState()));
    const Capture reset = capture();
    EXPECT_EQ(reset.uniforms, first.uniforms);
    EXPECT_EQ(reset.draws.size(), first.draws.size());
    EXPECT_EQ(reset.picture.countDifferences(first.picture, 0), 0);
}
