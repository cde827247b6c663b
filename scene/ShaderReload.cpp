// Replaces the scene's programs with ones built from the shader files as they are now.
#include "scene/ShaderReload.h"
#include "resets/ResetRegistry.h"

#include <GL/glew.h>

#include <filesystem>

#include "diagnostics/DiagnosticSink.h"
#include "lighting/LumaKit.h"
#include "render/ChangeCount.h"
#include "render/GlErrors.h"
#include "render/ProgramSelect.h"
#include "scene/ScenePrograms.h"
#include "scene/SceneLights.h"
#include "shaders/GlShaderMgr.h"

namespace {

void (*programsReplacedStep)() = nullptr;
ShaderReloadResult lastResult;
int reloadsSoFar = 0;

// The per-program state that set-up gives each program, given to the new ones.
void adoptPrograms(GLuint phong, GLuint procTexture)
{
    phongProgram = phong;
    procTextureProgram = procTexture;
    currentTimeLoc = glGetUniformLocation(procTextureProgram, "currentTime");
    glUseProgram(phongProgram);
    glUniform1i(glGetUniformLocation(phongProgram, "theTextureMap"), 0);
    if (programsReplacedStep) programsReplacedStep();
}

// name with its folder: as it is when absolute, else under the working directory.
std::string withFolder(const std::string& name)
{
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(name, error);
    return error ? name : full.lexically_normal().string();
}

}  // namespace

bool reloadShadersOnSave = true;

std::string shaderReloadedMessage(const std::string& lumaKitFile, const std::string& demoFile)
{
    return "Shader programs reloaded from " + withFolder(lumaKitFile) + " and " + withFolder(demoFile) + ".";
}

void setProgramsReplacedStep(void (*step)()) { programsReplacedStep = step; }

void resetShaderReloadState()
{
    programsReplacedStep = nullptr;
    lastResult = ShaderReloadResult{};
    reloadsSoFar = 0;
    reloadShadersOnSave = true;
}

const ShaderReloadResult& lastShaderReloadResult() { return lastResult; }

void noteStartupShaderBuild(bool ok, const std::string& messages, const std::string& lumaKitFile,
                            const std::string& demoFile)
{
    ShaderReloadResult result;
    result.ok = ok;
    result.messages = messages;
    result.atStart = true;
    result.lumaKitFile = lumaKitFile;
    result.demoFile = demoFile;
    lastResult = result;
    reloadsSoFar = 0;
}

ShaderReloadResult reloadShaderPrograms()
{
    noteSceneChange();
    ShaderReloadResult result;
    result.serial = ++reloadsSoFar;
    const bool hadBuffer = phUbo::Ready();

    DiagnosticSink::BeginCapture();
    GlShaderMgr::BeginReload();
    const ScenePrograms built = buildScenePrograms(true);
    result.lumaKitFile = built.lumaKitFile;
    result.demoFile = built.demoFile;
    result.ok = sceneProgramsComplete(built);
    if (result.ok) {
        adoptPrograms(built.phong, built.procTexture);
        // A buffer made just now by this reload (set-up had no program to make it from), or
        // laid out again from the new programs, holds nothing yet: give it the global
        // settings and the lights, and the elements out of use their cleared records.
        // Materials are attributes, untouched by the layout.
        const bool relaidOut = built.mendsLayout && phRelayOutBuffer(phongProgram);
        if ((!hadBuffer || relaidOut) && phUbo::Ready()) {
            globalLighting.LoadIntoUbo();
            updateLights();
            for (int i = sceneLightCount(); i < phMaxLights; i++) sceneLights[i].LoadIntoUbo(i);
        }
        GlShaderMgr::CommitReload();
    } else {
        GlShaderMgr::AbortReload();
        DiagnosticSink::Write("Shader reload failed: still drawing with the programs that were running.\n");
    }

    // As after set-up, the Phong program is left current; the per-draw locations follow it.
    selectProgram(phongProgram);
    checkGlErrors();
    if (result.ok)
        DiagnosticSink::WriteToStdout(shaderReloadedMessage(built.lumaKitFile, built.demoFile) + "\n");
    result.messages = DiagnosticSink::EndCapture();
    lastResult = result;
    return result;
}

namespace {
const ResetRegistration registration("scene/ShaderReload", resetShaderReloadState);
}
