// The frame loop's watch on the shader files, on the real scene with a clock given by the test:
// a save is reloaded at the second poll after it, with F5's output; F5 in between takes the
// reload's place; with the switch off nothing is reloaded, and turned on again the watch starts
// from the files as they are then.
#include "app/ShaderFileWatch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "scene/ShaderReload.h"
#include "tests/scene/SceneFixture.h"
#include "tests/shaders/TempDir.h"

namespace {

class ShaderFileWatch : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        for (const char* name : {"LumaKit.glsl", "MyShadersDemo.glsl"}) {
            std::ifstream in(name, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            demo[name == std::string("MyShadersDemo.glsl")] = text.str();
            dir.Write(name, text.str());
        }
        inside = std::make_unique<InDirectory>(dir.PathOf(""));
        const std::string folder = std::filesystem::current_path().string();
        reloadedLine = "Shader programs reloaded from " + folder + "/LumaKit.glsl and " + folder +
                       "/MyShadersDemo.glsl.\n";
        // F5 from the folder: the files the watch follows from now on.
        captureStdout([] { reloadShaderPrograms(); });
        ASSERT_TRUE(lastShaderReloadResult().ok);
    }
    void TearDown() override
    {
        inside.reset();
        SceneTest::TearDown();
    }
    // A new MyShadersDemo.glsl renamed over the old, one more comment line each time.
    void save()
    {
        demo[1] += "// saved\n";
        const std::string fresh = dir.Write("MyShadersDemo.glsl.new", demo[1]);
        ASSERT_EQ(std::rename(fresh.c_str(), dir.PathOf("MyShadersDemo.glsl").c_str()), 0);
    }
    // One poll at time t; what it printed on standard output.
    std::string poll(double t)
    {
        std::string out;
        captureStderr([&] { out = captureStdout([&] { pollShaderFiles(t); }); });
        return out;
    }
    static int serial() { return lastShaderReloadResult().serial; }

    TempDir dir;
    std::string demo[2];
    std::unique_ptr<InDirectory> inside;
    std::string reloadedLine;
};

TEST_F(ShaderFileWatch, ReloadsASaveAtTheSecondPollAfterIt)
{
    const int before = serial();
    EXPECT_EQ(poll(0.0), "");  // the first look: nothing to compare with yet
    save();
    EXPECT_EQ(poll(0.1), "") << "between polls the files are not looked at";
    EXPECT_EQ(poll(0.25), "") << "the change is seen; the file may still be being written";
    EXPECT_EQ(serial(), before);
    EXPECT_EQ(poll(0.5), reloadedLine) << "at rest for one poll: reloaded, with F5's line";
    EXPECT_EQ(serial(), before + 1);
    EXPECT_EQ(lastShaderReloadResult().messages, reloadedLine);
    EXPECT_EQ(poll(0.75), "");
    EXPECT_EQ(serial(), before + 1) << "one save, one reload";

    // F5 right after a save reads it: no second reload.
    save();
    poll(1.0);
    captureStdout([] { reloadShaderPrograms(); });
    EXPECT_EQ(poll(1.25), "");
    EXPECT_EQ(poll(1.5), "");
    EXPECT_EQ(serial(), before + 2);
}

TEST_F(ShaderFileWatch, TheSwitchOffReloadsNothing)
{
    const int before = serial();
    poll(0.0);
    reloadShadersOnSave = false;
    save();
    for (double t : {0.25, 0.5, 0.75}) EXPECT_EQ(poll(t), "") << t;
    // On again: what was saved meanwhile is for F5; the next save is reloaded.
    reloadShadersOnSave = true;
    EXPECT_EQ(poll(1.0), "");
    EXPECT_EQ(poll(1.25), "");
    EXPECT_EQ(serial(), before);
    save();
    poll(1.5);
    EXPECT_EQ(poll(1.75), reloadedLine);
}

}  // namespace
