// The demo's two programs built once per process from the shipped shader files.
#include "tests/assets/DemoPrograms.h"

#include "lighting/LumaKit.h"
#include "shaders/GlShaderMgr.h"
#include "tests/support/GlTestContext.h"

// Loads both shader files, compiles one vertex shader and two fragment shaders, then links and
// registers a program for each fragment shader. Loading must come first, because compiling names
// only blocks from those files. The record is a function-local static, and done is set before the
// build starts, so a failed build is not retried: later callers get the same handles, flags and
// diagnostics to report.
const DemoPrograms& demoPrograms()
{
    static DemoPrograms built;
    static bool done = false;
    if (done) return built;
    done = true;
    built.diagnostics = captureStderr([] {
        built.loadedLumaKit = GlShaderMgr::LoadShaderSource("LumaKit.glsl");
        built.loadedDemo = GlShaderMgr::LoadShaderSource("MyShadersDemo.glsl");

        const char* vertexBlocks[] = {"vertexShader_PhongPhong"};
        built.vertexShader = GlShaderMgr::CompileShader(1, vertexBlocks);

        const char* phongBlocks[] = {"fragmentShader_PhongPhong", "calcPhongLighting", "applyTextureMap"};
        built.phongFragment = GlShaderMgr::CompileShader(3, phongBlocks);
        const GLuint phongShaders[] = {built.vertexShader, built.phongFragment};
        built.phongProgram = GlShaderMgr::LinkProgram(2, phongShaders);
        built.registeredPhong = phRegisterShaderProgram(built.phongProgram);

        // Only the last block differs from the Phong list, so both programs share the same
        // lighting code.
        const char* procBlocks[] = {"fragmentShader_PhongPhong", "calcPhongLighting", "MyProcTextureDemo"};
        built.procFragment = GlShaderMgr::CompileShader(3, procBlocks);
        const GLuint procShaders[] = {built.vertexShader, built.procFragment};
        built.procTextureProgram = GlShaderMgr::LinkProgram(2, procShaders);
        built.registeredProc = phRegisterShaderProgram(built.procTextureProgram);
    });
    return built;
}
