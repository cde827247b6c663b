// Start-up: from glfwInit to the first swapped frame of the demo (window, GLEW, fixed state,
// shader files, programs, meshes, seven textures, lights, the first frame), against a bare
// window that clears and swaps once, the floor any GL program pays. Runs in the programs'
// folder, which holds the shader files and the textures.
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "app/FrameLoop.h"
#include "app/Startup.h"
#include "lighting/LumaKit.h"
#include "scene/SceneSetup.h"
#include "shaders/GlShaderMgr.h"

namespace {

GLFWwindow* openWindow()
{
    glfwInit();
    GLFWwindow* window = createMainWindow(true);
    if (!window) return nullptr;
    glfwMakeContextCurrent(window);
    glewInit();
    return window;
}

void BM_StartupBareWindow(benchmark::State& state)
{
    for (auto _ : state) {
        GLFWwindow* window = openWindow();
        if (!window) {
            state.SkipWithError("no OpenGL 3.3 window");
            break;
        }
        const GLfloat black[4] = {0, 0, 0, 0};
        glClearBufferfv(GL_COLOR, 0, black);
        glfwSwapBuffers(window);
        glFinish();
        state.PauseTiming();
        glfwTerminate();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupBareWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_StartupToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        GLFWwindow* window = openWindow();
        if (!window) {
            state.SkipWithError("no OpenGL 3.3 window");
            break;
        }
        registerWindowCallbacks(window);
        setFixedGlState();
        setupScene();
        applyInitialFramebufferSize(window);
        drawFrame();
        glfwSwapBuffers(window);
        glFinish();
        state.PauseTiming();
        // The registry and the uniform buffer are once-per-process state; forget them so the
        // next iteration starts as a new process would.
        releaseSceneMeshes();
        phUbo::ResetForTests();
        GlShaderMgr::ResetForTests();
        glfwTerminate();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
