// Builds the Phong and procedural-texture programs from their code blocks.
#include "scene/ScenePrograms.h"

#include "data/DataFiles.h"
#include "lighting/LumaKit.h"
#include "shaders/GlShaderMgr.h"
#include "variants/ProgramVariants.h"

// Builds the scene's two GL programs from shader blocks and hands them back as a ScenePrograms
// value, without touching the three globals here. The caller stores the names: setupScene takes
// whatever came back, while reloadShaderPrograms takes them only when sceneProgramsComplete
// agrees. A failing step does not end the build; it leaves a 0 name or a false flag, and the later
// steps still run.
GLuint phongProgram = 0;
GLuint procTextureProgram = 0;
GLint currentTimeLoc = -1;

namespace {

bool registerProgram(GLuint program, bool rebuilt)
{
    return rebuilt ? phRegisterRebuiltProgram(program) : phRegisterShaderProgram(program);
}

}  // namespace

// mendsLayout is no condition here: false is its usual value and only means that the shared buffer
// need not be laid out again.
bool sceneProgramsComplete(const ScenePrograms& built)
{
    return built.filesRead && built.phong != 0 && built.procTexture != 0 && built.registered;
}

// Both programs share one vertex shader and differ in the last block of the fragment shader:
// an image texture or the animated procedural one.
ScenePrograms buildScenePrograms(bool rebuilt)
{
    ScenePrograms built;
    built.lumaKitFile = findDataFile("LumaKit.glsl");
    const bool lumaKitRead = GlShaderMgr::LoadShaderSource(built.lumaKitFile.c_str());
    built.demoFile = findDataFile("MyShadersDemo.glsl");
    const bool demoRead = GlShaderMgr::LoadShaderSource(built.demoFile.c_str());
    // Both reads have run by now, so a failure in the first file does not keep the second from
    // being read.
    built.filesRead = lumaKitRead && demoRead;

    const char* const vertexBlocks[] = {"vertexShader_PhongPhong"};
    GLuint vertexShader = GlShaderMgr::CompileShader(1, vertexBlocks);

    const char* const phongBlocks[] = {"fragmentShader_PhongPhong", "calcPhongLighting",
                                       "applyTextureMap"};
    // The count must match the array: 3 blocks here, and 2 shaders in the link below.
    GLuint phongFragment = GlShaderMgr::CompileShader(3, phongBlocks);
    const GLuint phongShaders[] = {vertexShader, phongFragment};
    built.phong = GlShaderMgr::LinkProgram(2, phongShaders);
    const bool phongRegistered = registerProgram(built.phong, rebuilt);
    if (phongRegistered) registerProgramVariants(built.phong, vertexShader, 3, phongBlocks, vertexBlocks[0]);

    const char* const procBlocks[] = {"fragmentShader_PhongPhong", "calcPhongLighting",
                                      "MyProcTextureDemo"};
    GLuint procFragment = GlShaderMgr::CompileShader(3, procBlocks);
    const GLuint procShaders[] = {vertexShader, procFragment};
    built.procTexture = GlShaderMgr::LinkProgram(2, procShaders);
    const bool procRegistered = registerProgram(built.procTexture, rebuilt);
    if (procRegistered) registerProgramVariants(built.procTexture, vertexShader, 3, procBlocks, vertexBlocks[0]);

    built.registered = phongRegistered && procRegistered;
    // Only a rebuild comes through here. If the two new programs disagree on the layout,
    // registered falls back to false and mendsLayout stays false, so sceneProgramsComplete refuses
    // the build and the reload keeps the running programs.
    if (rebuilt && built.registered && phLayoutNeedsMending()) {
        built.registered = phSameProgramLayout(built.phong, built.procTexture);
        built.mendsLayout = built.registered;
    }
    return built;
}
