// Reloading the shader files in the running scene: a broken file keeps the running programs
// and the picture exactly, a changed file gives new programs registered with the lighting
// buffer, and the old ones are deleted. Pictures are compared exactly; a marker colour within
// 2 of 255 per channel (the rounding of the colour through float and the 8-bit framebuffer).
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/ViewProjection.h"
#include "lighting/LumaKit.h"
#include "scene/SceneLights.h"
#include "scene/SceneSetup.h"
#include "scene/ShaderReload.h"
#include "shaders/GlShaderMgr.h"
#include "tests/scene/SceneFixture.h"
#include "tests/shaders/TempDir.h"
#include "variants/ProgramVariants.h"

namespace {

constexpr int markerTolerance = 2;

// Copies of the two shader files in a folder of their own, to be edited and reloaded from.
class ShaderFiles {
public:
    ShaderFiles()
    {
        for (const char* name : {"LumaKit.glsl", "MyShadersDemo.glsl"}) {
            std::ifstream in(name, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            dir.Write(name, text.str());
        }
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(dir.PathOf(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces the one occurrence of from; gives the file line where it started.
    int Replace(const std::string& name, const std::string& from, const std::string& to)
    {
        std::string text = Read(name);
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at == std::string::npos) return 0;
        const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
        text.replace(at, from.size(), to);
        dir.Write(name, text);
        return line;
    }
    void Remove(const std::string& name) { std::filesystem::remove(dir.PathOf(name)); }

    // The reload, run with this folder as the working directory; standard error in err.
    ShaderReloadResult Reload(std::string& err) const
    {
        const std::filesystem::path back = std::filesystem::current_path();
        std::filesystem::current_path(dir.PathOf(""));
        ShaderReloadResult result;
        err = captureStderr([&] {
            const std::string out = captureStdout([&] { result = reloadShaderPrograms(); });
            EXPECT_EQ(out.find("OpenGL ERROR"), std::string::npos) << out;
            EXPECT_EQ(out, result.ok ? "Shader programs reloaded.\n" : "") << out;
        });
        std::filesystem::current_path(back);
        return result;
    }

private:
    TempDir dir;
};

const std::string fragmentColourLine = "    fragmentColor = vec4(primaryColor + specularColor, 1.0);";
const std::string failedLine = "Shader reload failed: still drawing with the programs that were running.\n";

GLint blockBinding(GLuint program, const char* block)
{
    GLint binding = -1;
    glGetActiveUniformBlockiv(program, glGetUniformBlockIndex(program, block), GL_UNIFORM_BLOCK_BINDING,
                              &binding);
    return binding;
}

struct BrokenFiles {
    const char* label;
    // Breaks the files; gives a message the reload must print.
    std::function<std::string(ShaderFiles&)> breakFiles;
};

void PrintTo(const BrokenFiles& c, std::ostream* os) { *os << c.label; }

const BrokenFiles brokenFiles[] = {
    {"MissingFile",
     [](ShaderFiles& f) {
         f.Remove("MyShadersDemo.glsl");
         return std::string(
             "GlShaderMgr::LoadShaderSource: Failed to open shader source file MyShadersDemo.glsl.\n");
     }},
    // The blocks themselves are whole and would build: the file error alone fails the reload.
    {"BlockError",
     [](ShaderFiles& f) {
         const std::string text = f.Read("LumaKit.glsl");
         const long lines = std::count(text.begin(), text.end(), '\n');
         f.Replace("LumaKit.glsl", text, text + "#endglsl\n");
         return "GlShaderMgr::LoadShaderSource: Unexpected #endglsl encountered.\n"
                "     Error on line " + std::to_string(lines + 1) + " of LumaKit.glsl.\n";
     }},
    {"CompileError",
     [](ShaderFiles& f) {
         const int line = f.Replace("MyShadersDemo.glsl", "    gl_Position = projectionMatrix * eyePos;",
                                    "    undeclaredThing = 1.0;");
         return "   Above errors from compiling: vertexShader_PhongPhong.\n"
                "MyShadersDemo.glsl:" + std::to_string(line) + ": error: `undeclaredThing' undeclared\n";
     }},
    {"LinkError",
     [](ShaderFiles& f) {
         f.Replace("MyShadersDemo.glsl", "\nvec3 textureColor(vec2 texCoords);\n",
                   "\nvec3 textureColor(vec2 texCoords); vec3 definedNowhere();\n");
         f.Replace("MyShadersDemo.glsl", fragmentColourLine, "    fragmentColor = vec4(definedNowhere(), 1.0);");
         return std::string("GlShaderMgr linking: Shader program link failed!\n");
     }},
    // Builds and registers, but its phGlobal members lie elsewhere than in the shared buffer.
    {"LayoutError",
     [](ShaderFiles& f) {
         f.Replace("LumaKit.glsl", "    vec3 GlobalAmbientColor;\n    int NumLights;",
                   "    int NumLights;\n    vec3 GlobalAmbientColor;");
         return std::string("LumaKit: Likely error in layout with shaders.\n");
     }},
};

// The scene as the program runs it, with the application's step for new programs.
class ReloadTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        setProgramsReplacedStep(updateProjection);
    }
};

class ReloadBroken : public ReloadTest, public testing::WithParamInterface<BrokenFiles> {};

TEST_P(ReloadBroken, KeepsTheRunningProgramsAndThePicture)
{
    press(GLFW_KEY_2);  // a state of its own, which the reload must not touch either
    const Image before = frame();
    const GLuint phong = phongProgram, procTexture = procTextureProgram;
    const GLint timeLoc = currentTimeLoc;
    const std::vector<GLuint> programs = GlShaderMgr::Programs();
    const size_t records = GlShaderMgr::Registry().size();

    ShaderFiles files;
    const std::string message = GetParam().breakFiles(files);
    std::string err;
    const ShaderReloadResult result = files.Reload(err);

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.messages, err);
    EXPECT_FALSE(lastShaderReloadResult().ok);
    EXPECT_EQ(lastShaderReloadResult().messages, err);
    EXPECT_NE(err.find(message), std::string::npos) << err;
    ASSERT_GE(err.size(), failedLine.size());
    EXPECT_EQ(err.substr(err.size() - failedLine.size()), failedLine);
    EXPECT_EQ(phongProgram, phong);
    EXPECT_EQ(procTextureProgram, procTexture);
    EXPECT_EQ(currentTimeLoc, timeLoc);
    EXPECT_TRUE(glIsProgram(phong) && glIsProgram(procTexture));
    EXPECT_EQ(GlShaderMgr::Programs(), programs);
    EXPECT_EQ(GlShaderMgr::Registry().size(), records);
    EXPECT_EQ(frameAtSameTime().countDifferences(before), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, ReloadBroken, testing::ValuesIn(brokenFiles),
                         [](const testing::TestParamInfo<BrokenFiles>& info) { return info.param.label; });

class Reload : public ReloadTest {};

// The same files again: new programs that draw the very same picture, so the lights, the
// global settings, the projection and the uniforms set at start all reached them.
TEST_F(Reload, UnchangedFilesGiveNewProgramsAndTheSamePicture)
{
    press(GLFW_KEY_2);
    press(GLFW_KEY_A);
    press(GLFW_KEY_RIGHT);
    const Image before = frame();
    const GLuint oldPhong = phongProgram, oldProcTexture = procTextureProgram;
    const GLuint buffer = phUbo::layout.buffer;

    ShaderFiles files;
    std::string err;
    const ShaderReloadResult result = files.Reload(err);

    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.messages, "");
    EXPECT_TRUE(lastShaderReloadResult().ok);
    EXPECT_EQ(err, "");
    EXPECT_NE(phongProgram, oldPhong);
    EXPECT_NE(procTextureProgram, oldProcTexture);
    EXPECT_FALSE(glIsProgram(oldPhong));
    EXPECT_FALSE(glIsProgram(oldProcTexture));
    EXPECT_EQ(GlShaderMgr::Programs(), (std::vector<GLuint>{phongProgram, procTextureProgram}));
    for (GLuint program : {phongProgram, procTextureProgram}) {
        EXPECT_EQ(blockBinding(program, "phGlobal"), 0);
        EXPECT_EQ(blockBinding(program, "phLightArray"), 1);
    }
    EXPECT_EQ(phUbo::layout.buffer, buffer);
    EXPECT_EQ(currentTimeLoc, glGetUniformLocation(procTextureProgram, "currentTime"));
    EXPECT_NE(currentTimeLoc, -1);
    EXPECT_EQ(frameAtSameTime().countDifferences(before), 0);
}

// A failed reload first, then the fragment colour's channels swapped: the markers, which
// glow in their light's colour, show it reversed.
TEST_F(Reload, ChangedFileChangesThePicture)
{
    const Image before = frame();
    ShaderFiles files;
    std::string err;
    files.Replace("MyShadersDemo.glsl", fragmentColourLine, "    broken");
    EXPECT_FALSE(files.Reload(err).ok);
    files.Replace("MyShadersDemo.glsl", "    broken",
                  "    fragmentColor = vec4((primaryColor + specularColor).bgr, 1.0);");
    EXPECT_TRUE(files.Reload(err).ok) << err;

    const Image after = frameAtSameTime();
    EXPECT_GT(after.countDifferences(before), 0);
    const WindowPoint p = projectToWindow(view(), lightWorldPositions[1].x, lightWorldPositions[1].y,
                                          lightWorldPositions[1].z);
    const Rgb want = markerColour(1), got = after.at(p.column(), p.rowFromBottom());
    EXPECT_TRUE(near(got, Rgb{want.b, want.g, want.r}, markerTolerance)) << describe(got);
}

// The lighting edited where a learner edits it (calcPhongLighting in LumaKit.glsl): the frame
// after the reload draws with variants built from the new text, the old programs' variants are
// deleted with them, and a failed reload before keeps the running variants.
TEST_F(Reload, EditedLightingIsDrawnByVariantsOfTheNewText)
{
    frame();
    const GLuint oldVariant = programVariantFor(procTextureProgram);
    ASSERT_NE(oldVariant, procTextureProgram);
    ShaderFiles files;
    std::string err;
    const std::string emission = "if (phEmissiveOn) primary += matEmissive;";
    files.Replace("LumaKit.glsl", emission, "broken");
    EXPECT_FALSE(files.Reload(err).ok);
    EXPECT_TRUE(glIsProgram(oldVariant));
    EXPECT_EQ(programVariantFor(procTextureProgram), oldVariant);

    files.Replace("LumaKit.glsl", "broken", "if (phEmissiveOn) primary += matEmissive.bgr;");
    EXPECT_TRUE(files.Reload(err).ok) << err;
    EXPECT_FALSE(glIsProgram(oldVariant));
    const Image after = frameAtSameTime();
    const GLuint variant = programVariantFor(procTextureProgram);
    EXPECT_NE(variant, procTextureProgram);
    EXPECT_NE(variant, oldVariant);
    // The markers glow with their emissive colour only: now reversed.
    const WindowPoint p = projectToWindow(view(), lightWorldPositions[1].x, lightWorldPositions[1].y,
                                          lightWorldPositions[1].z);
    const Rgb want = markerColour(1), got = after.at(p.column(), p.rowFromBottom());
    EXPECT_TRUE(near(got, Rgb{want.b, want.g, want.r}, markerTolerance)) << describe(got);
}

}  // namespace
