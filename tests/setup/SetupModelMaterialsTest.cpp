// A model's materials in setups, by the names its file gives them: kept through a saved file,
// given in part, named in a setup but not in the model, and an old setup's one material.
#include <gtest/gtest.h>

#include <string>

#include "scene/ModelParts.h"
#include "scene/SceneModel.h"
#include "setup/SetupFile.h"
#include "setup/SetupJson.h"
#include "setup/SetupState.h"
#include "tests/scene/SceneFixture.h"
#include "tests/shaders/TempDir.h"

namespace {

// Three triangles of three materials.
const char* threeMaterials =
    "mtllib three.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n"
    "usemtl red\nf 1 2 3\nusemtl green\nf 2 4 3\nusemtl blue\nf 1 3 4\n";
const char* threeMtl = "newmtl red\nKd 1 0 0\nnewmtl green\nKd 0 1 0\nNs 16\nnewmtl blue\nKd 0 0 1\n";

class SetupModelMaterials : public SceneTest {
protected:
    std::string model()
    {
        dir.Write("three.mtl", threeMtl);
        return dir.Write("three.obj", threeMaterials);
    }
    // Loads the setup text from a file of the test's folder; gives standard error.
    std::string loadSetup(const std::string& text)
    {
        const std::string file = dir.Write("s.json", text);
        return captureStderr([&] { captureStdout([&] { EXPECT_TRUE(loadSetupFile(file)); }); });
    }
    static Vec3 diffuseOf(size_t part) { return sceneModelPartMaterial(part).DiffuseColor; }
    TempDir dir;
};

void expectColour(const Vec3& got, const Vec3& want)
{
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.z, want.z);
}

// Each material edited, saved, the scene reset and the file loaded: every material back by
// its name, exactly, and the file names them.
TEST_F(SetupModelMaterials, KeptByNameThroughAFile)
{
    const std::string path = model();
    captureStdout([&] { ASSERT_TRUE(loadSceneModel(path)); });
    ASSERT_EQ(sceneModelParts().size(), 3u);
    sceneModelPartMaterial(0).SpecularExponent = 3.0f;
    sceneModelPartMaterial(1).DiffuseColor.Set(0.25, 0.5, 0.75);
    sceneModelPartMaterial(2).MaterialFlag = false;
    sceneModelPartMaterial(2).EmissiveColor.Set(0.125, 0, 0);
    const std::string text = setupToJson(currentSetupState());
    for (const char* name : {"\"materials\"", "\"red\"", "\"green\"", "\"blue\""})
        EXPECT_NE(text.find(name), std::string::npos) << name << " in " << text;

    captureStdout([] { resetSetupToStart(); });
    ASSERT_FALSE(sceneModelLoaded());
    EXPECT_EQ(loadSetup(text), "");
    ASSERT_EQ(sceneModelParts().size(), 3u);
    EXPECT_EQ(sceneModelPartMaterial(0).SpecularExponent, 3.0f);
    expectColour(diffuseOf(0), Vec3(1, 0, 0));
    expectColour(diffuseOf(1), Vec3(0.25, 0.5, 0.75));
    EXPECT_EQ(sceneModelPartMaterial(1).SpecularExponent, 16.0f);
    EXPECT_TRUE(sceneModelPartMaterial(1).MaterialFlag);
    EXPECT_FALSE(sceneModelPartMaterial(2).MaterialFlag);
    expectColour(sceneModelPartMaterial(2).EmissiveColor, Vec3(0.125, 0, 0));
}

// A material given in part changes those members only; a name the model lacks is said once
// and changes nothing; an old setup's one material is the first part's.
TEST_F(SetupModelMaterials, GivenInPartUnknownNamesAndOldSetups)
{
    const std::string path = model();
    const std::string err = loadSetup(R"({"model": {"file": "three.obj", "materials": {
        "green": {"diffuse": [0.5, 0.5, 0.5]}, "ghost": {"diffuse": [1, 1, 1]}}}})");
    EXPECT_EQ(err, path + ": the model has no material \"ghost\"; the setup's colours for it are not used\n");
    ASSERT_EQ(sceneModelParts().size(), 3u);
    expectColour(diffuseOf(0), Vec3(1, 0, 0));
    expectColour(diffuseOf(1), Vec3(0.5, 0.5, 0.5));
    EXPECT_EQ(sceneModelPartMaterial(1).SpecularExponent, 16.0f);  // the file's, not given
    EXPECT_TRUE(sceneModelPartMaterial(1).MaterialFlag);
    expectColour(diffuseOf(2), Vec3(0, 0, 1));

    captureStdout([] { resetSetupToStart(); });
    EXPECT_EQ(loadSetup(R"({"model": {"file": "three.obj", "material": {"diffuse": [0.5, 0.25, 0]}}})"), "");
    expectColour(diffuseOf(0), Vec3(0.5, 0.25, 0));
    expectColour(diffuseOf(1), Vec3(0, 1, 0));
    expectColour(diffuseOf(2), Vec3(0, 0, 1));
}

// What the reader takes from "materials": a material each, its members checked as any
// material's, and a field that is not an object refused.
TEST(SetupModelMaterialsRead, CheckedAsMaterials)
{
    const struct {
        const char* text;
        const char* error;
        const char* warnings;
    } cases[] = {
        {R"({"model": {"materials": {"a": {"shininess": 5}, "": {}}}})", "", ""},
        {R"({"model": {"materials": {"a": {"glow": 1}}}})", "",
         "s.json:1:32: warning: unknown field \"model.materials.a.glow\" ignored\n"},
        {R"({"model": {"materials": [1]}})", "s.json:1:25: model.materials: expected an object { ... }", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const SetupParse parsed = parseSetupJson(c.text, "s.json");
        EXPECT_EQ(parsed.error, c.error);
        std::string warnings;
        for (const std::string& w : parsed.warnings) warnings += w + "\n";
        EXPECT_EQ(warnings, c.warnings);
    }
    const SetupParse first = parseSetupJson(cases[0].text, "s.json");
    ASSERT_EQ(first.state.model.materials.size(), 2u);
    EXPECT_EQ(first.state.model.materials[0].name, "a");  // the object's keys in their order
    EXPECT_EQ(first.state.model.materials[1].name, "");
    EXPECT_EQ(first.state.model.materials[0].given, materialMemberBit(phMaterialSpecularExponent));
    EXPECT_EQ(first.state.model.materials[0].material.SpecularExponent, 5.0f);
    EXPECT_EQ(first.state.model.materials[1].given, 0u);
    EXPECT_EQ(first.state.model.materialGiven, 0u);  // no "material": the file's stays
}

}  // namespace
