// Setup files against their exact messages and the state they leave: valid, partial, unknown
// field, out of range, broken, wrong type, too many lights, not a setup, special and huge files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/FileDrop.h"
#include "app/Keyboard.h"
#include "render/SharedState.h"
#include "render/ViewMatrix.h"
#include "scene/SceneLights.h"
#include "scene/SceneSetup.h"
#include "setup/SetupFile.h"
#include "setup/SetupJson.h"
#include "setup/SetupState.h"
#include "tests/scene/SceneFixture.h"
#include "tests/shaders/TempDir.h"

namespace {

// The whole state as its JSON text: two states are the same when their texts are.
std::string stateText(const SetupState& s) { return setupToJson(s); }
std::string liveText() { return stateText(currentSetupState()); }


struct FileCase {
    const char* what;
    const char* text;         // the file's contents
    const char* errors;       // exact standard error, NAME for the file's name
    bool loads;               // "Setup loaded: NAME" on standard output, else nothing
    std::function<void(SetupState&)> expect;  // the start state changed as the file says
};

std::string withName(std::string text, const std::string& name)
{
    for (size_t at = text.find("NAME"); at != std::string::npos; at = text.find("NAME", at + name.size()))
        text.replace(at, 4, name);
    return text;
}

std::string nineLights()
{
    std::string lights;
    for (int i = 0; i < 9; i++) lights += i ? ", {}" : "{}";
    return "{\"lights\": [" + lights + "]}";
}

}  // namespace

class SetupFiles : public SceneTest {
protected:
    // A state unlike the start one, for the files that must change nothing.
    void leaveStart()
    {
        press(GLFW_KEY_W);
        pressTimes(GLFW_KEY_RIGHT, 5);
        press(GLFW_KEY_1);
    }
    TempDir dir;
};

TEST_F(SetupFiles, EachFileGivesItsMessagesAndItsState)
{
    SetupState saved = startSetupState();
    saved.viewDistance = 12.5;
    saved.lights[1].values.IsEnabled = false;
    saved.lights.push_back(newSceneLight(LightKind::Directional));
    saved.global.NumLights = 5;
    saved.materials[earthObject].DiffuseColor = Vec3(0.2, 0.3, 0.9);
    const std::string valid = setupToJson(saved);
    const std::string nine = nineLights();
    // Nesting that deep would make the parser recurse out of its stack: refused before parsing.
    const std::string deep = "{\"what\": " + std::string(100000, '[') + std::string(100000, ']') + "}";

    const FileCase cases[] = {
        {"valid: a whole saved setup", valid.c_str(), "", true,
         [&](SetupState& s) { s = saved; }},
        {"partial: the rest keeps its start values", "{\"view\": {\"distance\": 10}}", "", true,
         [](SetupState& s) { s.viewDistance = 10; }},
        {"empty object: the start state", "{}", "", true, [](SetupState&) {}},
        {"unknown fields: one warning each, at the name, the rest applied",
         "{\n  \"what\": \"litscene setup\",\n  \"colour\": 1,\n  \"scene\": {\"wireframe\": true, \"fog\": 2}\n}",
         "NAME:3:3: warning: unknown field \"colour\" ignored\n"
         "NAME:4:32: warning: unknown field \"scene.fog\" ignored\n",
         true, [](SetupState& s) { s.wireframe = true; }},
        {"out of range: clamped with the panel's limits, one warning a field",
         "{\"lights\": [{\"diffuse\": [1.5, 0.5, -1]}],\n \"view\": {\"distance\": 80, \"azimuth\": 4},\n"
         " \"scene\": {\"meshResolution\": 200}, \"materials\": {\"floor\": {\"shininess\": 5000}}}",
         "NAME:1:25: warning: lights[0].diffuse: [1.5,0.5,-1.0] is out of range (each 0 to 1), set to [1.0,0.5,0.0]\n"
         "NAME:3:73: warning: materials.floor.shininess: 5000.0 is out of range (0.0 to 1000.0), set to 1000.0\n"
         "NAME:2:38: warning: view.azimuth: 4.0 is out of range (-pi to pi), turned to -2.2831853071795862\n"
         "NAME:2:23: warning: view.distance: 80.0 is out of range (-15.0 to 50.0), set to 50.0\n"
         "NAME:3:30: warning: scene.meshResolution: 200.0 is out of range (3.0 to 80.0), set to 80.0\n",
         true,
         [](SetupState& s) {
             s.lights.resize(1);
             s.lights[0].values.DiffuseColor = Vec3(1.0, 0.5, 0.0);
             s.global.NumLights = 1;
             s.viewDistance = 50;
             s.viewAzimuth = 4.0 - 6.283185307179586;
             s.meshResolution = 80;
             s.materials[floorObject].SpecularExponent = 1000;
         }},
        {"broken JSON: the line and column of the fault",
         "{\n  \"view\": {\n    \"distance\": 10,\n  }\n}",
         "NAME:4:3: not JSON: unexpected '}', expected a field name in double quotes\n", false,
         nullptr},
        {"wrong type: the field's place and name", "{\n  \"scene\": {\n    \"wireframe\": \"yes\"\n  }\n}",
         "NAME:3:18: scene.wireframe: expected true or false\n", false, nullptr},
        {"wrong type in a light", "{\"lights\": [{}, {\"position\": [1, 2]}]}",
         "NAME:1:30: lights[1].position: expected three numbers [x, y, z]\n", false, nullptr},
        {"nine lights: refused", nine.c_str(), "NAME:1:12: lights: 9 lights; a setup holds at most 8\n",
         false, nullptr},
        {"another kind of file", "{\"what\": \"a shopping list\"}",
         "NAME:1:10: what: not a litscene setup (it says \"a shopping list\", a setup says \"litscene setup\")\n",
         false, nullptr},
        // Some other program's JSON: not loaded as the start setup with a warning a field.
        {"stray JSON: none of its fields is a setup's", "{\"asd\": \"sdf\"}",
         "NAME: not a litscene setup: none of its fields is a setup's\n", false, nullptr},
        // The file would otherwise be opened by the name cut short at the NUL.
        {"a NUL in a file name", "{\"model\": {\"file\": \"cube.obj\\u0000.png\"}}",
         "NAME:1:20: model.file: the file name \"cube.obj\\x00.png\" holds a NUL character, which no file "
         "name can\n",
         false, nullptr},
        // An empty name is named as it is written; a name of escape bytes cannot reach the terminal.
        {"unknown fields named safely", "{\"what\": \"litscene setup\", \"\": 1, \"\\u001b[2J\": 2}",
         "NAME:1:28: warning: unknown field \"\" ignored\n"
         "NAME:1:35: warning: unknown field \"\\x1b[2J\" ignored\n",
         true, [](SetupState&) {}},
        {"a newer format", "{\"format\": 2}",
         "NAME:1:12: format: format 2 is newer than this program reads (1)\n", false, nullptr},
        {"not an object", "[1, 2]", "NAME:1:1: expected an object { ... }\n", false, nullptr},
        {"nested too deeply", deep.c_str(), "NAME:1:73: nested more than 64 levels deep: not a setup\n", false,
         nullptr},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        resetSetupToStart();
        leaveStart();
        const std::string before = liveText();
        const std::string name = dir.Write("case.json", c.text);
        std::string out;
        const std::string err = captureStderr([&] { out = captureStdout([&] { loadSetupFile(name); }); });
        EXPECT_EQ(err, withName(c.errors, name));
        EXPECT_EQ(lastSetupReport(), withName(c.errors, name) + (c.loads ? "Setup loaded: " + name + "\n" : ""));
        if (c.loads) {
            EXPECT_EQ(out, "Setup loaded: " + name + "\n");
            SetupState expected = startSetupState();
            c.expect(expected);
            EXPECT_EQ(liveText(), stateText(expected));
        } else {
            EXPECT_EQ(out, "");
            EXPECT_EQ(liveText(), before) << "a refused file changed the state";
        }
    }
}

// A FIFO, a folder, a missing file and a 100 MB file (sparse, so it costs no disk) are refused
// before a byte is read, with nothing changed; a FIFO with no writer does not block the open.
TEST_F(SetupFiles, SpecialAndHugeFilesAreRefusedAtOnce)
{
    const std::string fifo = dir.PathOf("fifo.json");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = dir.Write("huge.json", "{}");
    ASSERT_EQ(truncate(huge.c_str(), 100 * 1024 * 1024), 0);
    const std::string justTooLarge = dir.Write("limit.json", std::string(maxSetupFileBytes + 1, ' ') + "{}");
    const std::string atLimit = dir.Write("at_limit.json", "{}" + std::string(maxSetupFileBytes - 2, ' '));
    const struct {
        std::string name, error;
    } cases[] = {
        {fifo, fifo + ": cannot open: not a regular file\n"},
        {dir.PathOf(""), dir.PathOf("") + ": cannot open: not a regular file\n"},
        {dir.PathOf("missing.json"), dir.PathOf("missing.json") + ": cannot open: No such file or directory\n"},
        {huge, huge + ": too large for a setup (at most 1048576 bytes)\n"},
        {justTooLarge, justTooLarge + ": too large for a setup (at most 1048576 bytes)\n"},
    };
    leaveStart();
    const std::string before = liveText();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(captureStderr([&] { EXPECT_FALSE(loadSetupFile(c.name)); }), c.error);
        EXPECT_EQ(liveText(), before);
    }
    // Exactly the limit is still a setup.
    captureStdout([&] { EXPECT_TRUE(loadSetupFile(atLimit)); });
    EXPECT_EQ(liveText(), stateText(startSetupState()));
}

// Ctrl+S saves the setup once a press and leaves specular light alone; S alone switches it.
TEST_F(SetupFiles, CtrlSSavesTheSetupAndSAloneSwitchesSpecular)
{
    InDirectory inDir(dir.PathOf(""));
    const std::string out =
        captureStdout([&] { onKey(glTestWindow(), GLFW_KEY_S, 0, GLFW_PRESS, GLFW_MOD_CONTROL); });
    EXPECT_TRUE(globalLighting.EnableSpecular);
    onKey(glTestWindow(), GLFW_KEY_S, 0, GLFW_REPEAT, GLFW_MOD_CONTROL);  // a held key saves once
    ASSERT_EQ(out.rfind("Setup saved: litscene-setup-", 0), 0u) << out;
    const std::string name = out.substr(13, out.size() - 14);
    EXPECT_EQ(name.size(), std::string("litscene-setup-20261221-090503.json").size()) << name;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.PathOf(""))) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
    std::ifstream in(name);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, liveText());
    press(GLFW_KEY_S);
    EXPECT_FALSE(globalLighting.EnableSpecular);
    press(GLFW_KEY_S, GLFW_MOD_SHIFT);
    EXPECT_TRUE(globalLighting.EnableSpecular);
}

// A save never replaces a file nor follows a link: the next free name; a folder it cannot
// write gives one message.
TEST_F(SetupFiles, SavesTakeTheNextFreeNameAndReportAFolderTheyCannotWrite)
{
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 21;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 3;
    {
        InDirectory inDir(dir.PathOf(""));
        // A link of the first name, to a file elsewhere, is neither followed nor replaced.
        const std::string target = dir.Write("target.txt", "keep");
        ASSERT_EQ(symlink(target.c_str(), "litscene-setup-20261221-090503.json"), 0);
        EXPECT_EQ(captureStdout([&] { saveSetupFile(when); }), "Setup saved: litscene-setup-20261221-090503-2.json\n");
        EXPECT_EQ(captureStdout([&] { saveSetupFile(when); }), "Setup saved: litscene-setup-20261221-090503-3.json\n");
        std::ifstream keep(target);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(keep)), std::istreambuf_iterator<char>()), "keep");
    }

    // A working folder that is gone (removed while the program runs in it) cannot be written,
    // also by root: one message, no file.
    const std::string gone = dir.PathOf("gone");
    ASSERT_EQ(mkdir(gone.c_str(), 0755), 0);
    InDirectory inGone(gone);
    ASSERT_EQ(rmdir(gone.c_str()), 0);
    std::string out;
    const std::string err = captureStderr([&] { out = captureStdout([&] { saveSetupFile(when); }); });
    EXPECT_EQ(err, "Setup not saved: cannot create litscene-setup-20261221-090503.json: No such file or directory.\n");
    EXPECT_EQ(out, "");
}

// Dropped files: a setup is loaded; another kind of file is refused by name.
TEST_F(SetupFiles, ADroppedSetupLoadsAndOtherKindsAreRefused)
{
    const std::string setup = dir.Write("Dropped.JSON", "{\"scene\": {\"hideObjects\": true}}");
    const std::string picture = dir.Write("notes.txt", "not a setup");
    const char* paths[] = {picture.c_str(), setup.c_str()};
    std::string out;
    const std::string err = captureStderr([&] { out = captureStdout([&] { onFileDrop(nullptr, 2, paths); }); });
    EXPECT_EQ(err, picture + ": cannot open this kind of file\n");
    EXPECT_EQ(out, "Setup loaded: " + setup + "\n");
    EXPECT_TRUE(hideSceneObjects);
}
