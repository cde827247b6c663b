// The model's place on the floor in setups: read with its limits and messages, kept through a
// saved file, and (0, 0) when a setup does not give it.
#include <gtest/gtest.h>

#include <string>

#include "scene/SceneModel.h"
#include "setup/SetupFile.h"
#include "setup/SetupJson.h"
#include "setup/SetupState.h"
#include "tests/content/ContentFixture.h"
#include "tests/scene/SceneFixture.h"
#include "tests/shaders/TempDir.h"

// Each text read alone: the place it gives, its warnings or its error.
TEST(SetupModelPlace, ReadWithItsLimitsAndMessages)
{
    const struct {
        const char* text;
        double x, z;
        const char* warnings;  // joined, one a line
        const char* error;     // empty when it reads
    } cases[] = {
        {R"({"model": {"file": "/m.obj"}})", 0.0, 0.0, "", ""},
        {R"({"model": {"file": "/m.obj", "x": -2.5, "z": 4.75}})", -2.5, 4.75, "", ""},
        {R"({"model": {"x": 7, "z": -12}})", 5.0, -5.0,
         "s.json:1:17: warning: model.x: 7.0 is out of range (-5.0 to 5.0), set to 5.0\n"
         "s.json:1:25: warning: model.z: -12.0 is out of range (-5.0 to 5.0), set to -5.0\n",
         ""},
        {R"({"model": {"x": "left"}})", 0.0, 0.0, "", "s.json:1:17: model.x: expected a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const SetupParse parsed = parseSetupJson(c.text, "s.json");
        EXPECT_EQ(parsed.error, c.error);
        EXPECT_EQ(parsed.ok, std::string(c.error).empty());
        std::string warnings;
        for (const std::string& w : parsed.warnings) warnings += w + "\n";
        EXPECT_EQ(warnings, c.warnings);
        if (!parsed.ok) continue;
        EXPECT_EQ(parsed.state.model.x, c.x);
        EXPECT_EQ(parsed.state.model.z, c.z);
    }
}

class SetupModelPlaceFile : public SceneTest {
protected:
    TempDir dir;
};

// Saved with the model at (2.5, -1.25), moved, and loaded again: the same place, exactly. A
// setup that names the model without a place puts it back at (0, 0).
TEST_F(SetupModelPlaceFile, KeptThroughAFileAndZeroWhenLeftOut)
{
    const std::string cube = dir.Write("cube.obj", cubeObj());
    captureStdout([&] { ASSERT_TRUE(loadSceneModel(cube)); });
    setSceneModelPosition(2.5, -1.25);
    const std::string saved = dir.Write("saved.json", setupToJson(currentSetupState()));
    setSceneModelPosition(-4.0, 4.0);
    std::string err = captureStderr([&] { captureStdout([&] { EXPECT_TRUE(loadSetupFile(saved)); }); });
    EXPECT_EQ(err, "");
    EXPECT_EQ(sceneModel().file, cube);
    EXPECT_EQ(sceneModel().x, 2.5);
    EXPECT_EQ(sceneModel().z, -1.25);

    const std::string older = dir.Write("older.json", "{\"model\": {\"file\": \"cube.obj\", \"scale\": 2}}");
    err = captureStderr([&] { captureStdout([&] { EXPECT_TRUE(loadSetupFile(older)); }); });
    EXPECT_EQ(err, "");
    EXPECT_EQ(sceneModel().scale, 2.0);
    EXPECT_EQ(sceneModel().x, 0.0);
    EXPECT_EQ(sceneModel().z, 0.0);
}
