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
#include "lighting/phLightingRecords.h"
#include "scene/SceneLights.h"
#include "scene/SceneSetup.h"
#include "scene/ShaderReload.h"
#include "shaders/GlShaderMgr.h"
#include "tests/scene/SceneFixture.h"
#include "tests/shaders/TempDir.h"
#include "variants/ProgramVariants.h"

namespace {

constexpr int markerTolerance = 2;
// Pixels of a frame that a lighting variant may round by 1/255 otherwise than the program built
// from the files (measured: 2 of 480,000).
constexpr int variantRoundedPixels = 8;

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
    // name becomes a link to target.
    void Link(const std::string& name, const std::string& target)
    {
        Remove(name);
        std::filesystem::create_symlink(target, dir.PathOf(name));
    }
    // The folder, entered for f.
    template <class F> void InFolder(F f) const
    {
        const std::filesystem::path back = std::filesystem::current_path();
        std::filesystem::current_path(dir.PathOf(""));
        f();
        std::filesystem::current_path(back);
    }
    // What a successful reload from this folder prints, naming both files with the folder as
    // the process sees it (symbolic links in the temporary folder's name resolved).
    std::string ReloadedLine() const
    {
        std::string folder;
        InFolder([&] { folder = std::filesystem::current_path().string(); });
        return "Shader programs reloaded from " + folder + "/LumaKit.glsl and " + folder +
               "/MyShadersDemo.glsl.\n";
    }

    // The reload, run with this folder as the working directory; standard error in err.
    ShaderReloadResult Reload(std::string& err) const
    {
        const std::string reloadedLine = ReloadedLine();
        const std::filesystem::path back = std::filesystem::current_path();
        std::filesystem::current_path(dir.PathOf(""));
        ShaderReloadResult result;
        err = captureStderr([&] {
            const std::string out = captureStdout([&] { result = reloadShaderPrograms(); });
            EXPECT_EQ(out.find("OpenGL ERROR"), std::string::npos) << out;
            EXPECT_EQ(out, result.ok ? reloadedLine : "") << out;
        });
        std::filesystem::current_path(back);
        return result;
    }

private:
    TempDir dir;
};

const std::string fragmentColourLine = "    fragmentColor = vec4(primaryColor + specularColor, 1.0);";
const std::string failedLine = "Shader reload failed: still drawing with the programs that were running.\n";
const std::string missingBlockLine = "phRegisterShaderProgram: Required uniform block is missing!\n";
const std::string layoutLine = "LumaKit: Likely error in layout with shaders.\n";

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
    // A link that leads nowhere is not passed over for another copy: its reader reports it.
    {"DanglingLink",
     [](ShaderFiles& f) {
         f.Link("LumaKit.glsl", "nowhere.glsl");
         return std::string(
             "GlShaderMgr::LoadShaderSource: Failed to open shader source file LumaKit.glsl.\n");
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
    // Every program that was built has both blocks; one that was not is not registered.
    EXPECT_EQ(err.find(missingBlockLine), std::string::npos) << err;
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
    EXPECT_EQ(result.messages, files.ReloadedLine());
    EXPECT_TRUE(lastShaderReloadResult().ok);
    EXPECT_EQ(lastShaderReloadResult().messages, files.ReloadedLine());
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
    const WindowPoint p = projectToWindow(view(), sceneLightTable[1].worldPosition.x, sceneLightTable[1].worldPosition.y,
                                          sceneLightTable[1].worldPosition.z);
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
    const WindowPoint p = projectToWindow(view(), sceneLightTable[1].worldPosition.x, sceneLightTable[1].worldPosition.y,
                                          sceneLightTable[1].worldPosition.z);
    const Rgb want = markerColour(1), got = after.at(p.column(), p.rowFromBottom());
    EXPECT_TRUE(near(got, Rgb{want.b, want.g, want.r}, markerTolerance)) << describe(got);
}

// The files are named as they were read: a full name as it is, a plain one under the working
// directory.
TEST(ShaderReloadedMessage, NamesBothFilesWithTheirFolders)
{
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(shaderReloadedMessage("LumaKit.glsl", "/opt/x/bin/MyShadersDemo.glsl"),
              "Shader programs reloaded from " + cwd + "/LumaKit.glsl and /opt/x/bin/MyShadersDemo.glsl.");
    EXPECT_EQ(shaderReloadedMessage("/usr/share/litscene/../litscene/LumaKit.glsl", "./MyShadersDemo.glsl"),
              "Shader programs reloaded from /usr/share/litscene/LumaKit.glsl and " + cwd +
                  "/MyShadersDemo.glsl.");
}

// Started from a LumaKit.glsl whose light array has 4 elements: set-up reports the layout and
// draws. Reloading those files again is refused (they pass no check); once the shipped file is
// back, a reload lays the buffer out from the new programs and loads every record again, so
// the lights and switches of before reach them: the same picture.
class ReloadAfterLayoutError : public ReloadTest {
protected:
    void SetUp() override
    {
        files.Replace("LumaKit.glsl", shippedCount, brokenCount);
        // Set-up reads the textures from the same folder.
        for (const auto& entry : std::filesystem::directory_iterator("."))
            if (entry.path().extension() == ".bmp")
                files.Link(entry.path().filename().string(), std::filesystem::absolute(entry.path()).string());
        acquireGlContext();
        phReleaseBuffers();  // set-up lays the buffer out afresh, from the broken file
        resetLoadedRecordsState();
        files.InFolder([&] { setupErr = captureStderr([&] { ReloadTest::SetUp(); }); });
    }
    void TearDown() override
    {
        ReloadTest::TearDown();
        phReleaseBuffers();  // the next case starts from the shipped layout, whatever happened here
        resetLoadedRecordsState();
    }

    const std::string shippedCount = "const int phMaxLights = 8;";
    // One element short: the layout fails its check, and every start light still has its element.
    const std::string brokenCount = "const int phMaxLights = " + std::to_string(phMaxLights - 1) + ";";
    ShaderFiles files;
    std::string setupErr;
};

TEST_F(ReloadAfterLayoutError, AReloadWhoseProgramsAgreeMendsIt)
{
    EXPECT_EQ(setupErr, layoutLine);  // start-up as ever: one message, and it draws
    EXPECT_TRUE(phLayoutNeedsMending());
    press(GLFW_KEY_2);
    press(GLFW_KEY_S);
    const Image before = frame();
    const GLuint buffer = phUbo::layout.buffer;

    std::string err;
    EXPECT_FALSE(files.Reload(err).ok);
    EXPECT_EQ(err, layoutLine + layoutLine + failedLine);  // once for each program
    EXPECT_TRUE(phLayoutNeedsMending());

    files.Replace("LumaKit.glsl", brokenCount, shippedCount);
    const ShaderReloadResult result = files.Reload(err);
    EXPECT_TRUE(result.ok) << err;
    EXPECT_EQ(err, "");
    EXPECT_EQ(result.messages, files.ReloadedLine());
    EXPECT_FALSE(phLayoutNeedsMending());
    EXPECT_EQ(phUbo::layout.buffer, buffer);
    EXPECT_EQ(phUbo::layout.lightSize, 8 * phUbo::layout.stride);
    GLint stored = 0;
    glBindBuffer(GL_UNIFORM_BUFFER, buffer);
    glGetBufferParameteriv(GL_UNIFORM_BUFFER, GL_BUFFER_SIZE, &stored);
    EXPECT_EQ(stored, phUbo::layout.lightOffset + phUbo::layout.lightSize);
    // The elements out of use hold lights that are off, as after set-up.
    for (int i = sceneLightCount(); i < phMaxLights; i++) {
        GLuint isEnabled = 1;
        glGetBufferSubData(GL_UNIFORM_BUFFER,
                           phUbo::layout.lightOffset + i * phUbo::layout.stride + phUbo::layout.lightOffsets[0],
                           4, &isEnabled);
        EXPECT_EQ(isEnabled, 0u) << "light element " << i;
    }
    // Before, with the layout to mend, the programs built from the files drew; now their
    // lighting variants do, which round a few pixels by 1/255 differently (VariantPictureTest).
    EXPECT_LE(frameAtSameTime().countDifferences(before), variantRoundedPixels);
    EXPECT_EQ(frameAtSameTime().countDifferences(before, 1), 0);

    // Later reloads are held to the mended layout, as after a sound start.
    const Image mended = frameAtSameTime();
    EXPECT_TRUE(files.Reload(err).ok) << err;
    EXPECT_EQ(frameAtSameTime().countDifferences(mended), 0);
}

}  // namespace
