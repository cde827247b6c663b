// Replaces the scene's programs with ones built from the shader files as they are now.
#include "scene/ShaderReload.h"

#include <GL/glew.h>

#include <cstdio>

#include "diagnostics/DiagnosticSink.h"
#include "lighting/LumaKit.h"
#include "render/GlErrors.h"
#include "render/ProgramSelect.h"
#include "scene/ScenePrograms.h"
#include "scene/SceneLights.h"
#include "scene/SceneSetup.h"
#include "shaders/GlShaderMgr.h"

namespace {

void (*programsReplacedStep)() = nullptr;
ShaderReloadResult lastResult;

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

}  // namespace

void setProgramsReplacedStep(void (*step)()) { programsReplacedStep = step; }

const ShaderReloadResult& lastShaderReloadResult() { return lastResult; }

ShaderReloadResult reloadShaderPrograms()
{
    ShaderReloadResult result;
    const bool hadBuffer = phUbo::Ready();

    DiagnosticSink::BeginCapture();
    GlShaderMgr::BeginReload();
    const ScenePrograms built = buildScenePrograms(true);
    result.ok = built.filesRead && built.phong != 0 && built.procTexture != 0 && built.registered;
    if (result.ok) {
        adoptPrograms(built.phong, built.procTexture);
        // A buffer made just now by this reload (set-up had no program to make it from)
        // holds nothing yet: give it the global settings and the lights.
        if (!hadBuffer && phUbo::Ready()) {
            globalLighting.LoadIntoUbo();
            updateLights();
        }
        GlShaderMgr::CommitReload();
    } else {
        GlShaderMgr::AbortReload();
        DiagnosticSink::Write("Shader reload failed: still drawing with the programs that were running.\n");
    }
    result.messages = DiagnosticSink::EndCapture();

    // As after set-up, the Phong program is left current; the per-draw locations follow it.
    selectProgram(phongProgram);
    checkGlErrors();
    if (result.ok) {
        std::fputs("Shader programs reloaded.\n", stdout);
        std::fflush(stdout);
    }
    lastResult = result;
    return result;
}
