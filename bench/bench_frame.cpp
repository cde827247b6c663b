// The cost of one real frame of the demo: its window, its fixed GL state (setFixedGlState),
// the frame body and the swap, after a warm-up, at resolutions 4 and 80 and window sizes
// 800 x 600 and 1280 x 720; each against a frame that only clears and swaps at the same size,
// the floor any frame pays, in the same run. The counter "x_clear" is that ratio. The CPU
// column is the whole process's CPU time, llvmpipe's rendering threads included: on a busy
// machine the real time stretches, the CPU time much less.
// llvmpipe fixes its thread count per process (LP_NUM_THREADS): tools/run_bench.sh runs this
// program once with the default count and once with two threads, a two-core laptop.
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "app/FrameLoop.h"
#include "app/Startup.h"
#include "render/SharedState.h"
#include "scene/SceneControls.h"
#include "scene/SceneSetup.h"

namespace {

using Clock = std::chrono::steady_clock;

GLFWwindow* demoWindow = nullptr;

// The program's own start-up, without the banner: its window, its fixed state, its scene.
void setUpDemoOnce()
{
    if (demoWindow) return;
    if (!glfwInit()) {
        std::fputs("bench_frame: glfwInit failed (is DISPLAY set?)\n", stderr);
        std::exit(1);
    }
    demoWindow = createMainWindow(true);
    if (!demoWindow) {
        std::fputs("bench_frame: no OpenGL 3.3 window\n", stderr);
        std::exit(1);
    }
    glfwMakeContextCurrent(demoWindow);
    if (glewInit() != GLEW_OK) {
        std::fputs("bench_frame: glewInit failed\n", stderr);
        std::exit(1);
    }
    registerWindowCallbacks(demoWindow);
    setFixedGlState();
    setupScene();
    applyInitialFramebufferSize(demoWindow);
}

// Resizes the window as a user would and waits until the framebuffer has the new size;
// false when it did not get it within two seconds.
bool resizeWindow(int width, int height)
{
    glfwSetWindowSize(demoWindow, width, height);
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(2);
    int w = 0, h = 0;
    do {
        glfwPollEvents();
        glfwGetFramebufferSize(demoWindow, &w, &h);
    } while ((w != width || h != height) && Clock::now() < giveUp);
    applyInitialFramebufferSize(demoWindow);
    return w == width && h == height;
}

void clearFrame()
{
    const GLfloat black[4] = {0, 0, 0, 0};
    const GLfloat one = 1.0f;
    glClearBufferfv(GL_COLOR, 0, black);
    glClearBufferfv(GL_DEPTH, 0, &one);
}

// One frame as the frame loop takes it, then glFinish so that nothing is left in flight
// when the next frame's clock starts.
template <class Body> void presentFrame(Body body)
{
    body();
    glfwSwapBuffers(demoWindow);
    glfwPollEvents();
    glFinish();
}

// Time a frame of body takes, without the first frames: the first draw with a new state
// compiles llvmpipe's shader variants (0.7 s with a cold shader cache), and the first frames
// after a resize reallocate the framebuffer.
template <class Body> void warmUp(Body body)
{
    for (int i = 0; i < 10; i++) presentFrame(body);
}

// Mean milliseconds of a clear-only frame at each window size, from its benchmark.
std::map<std::pair<int, int>, double> clearOnlyMs;

template <class Body> double timedLoop(benchmark::State& state, Body body)
{
    const Clock::time_point start = Clock::now();
    for (auto _ : state) presentFrame(body);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return state.iterations() ? ms / static_cast<double>(state.iterations()) : 0.0;
}

// Arguments: width, height.
void BM_ClearOnlyFrame(benchmark::State& state)
{
    setUpDemoOnce();
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    if (!resizeWindow(width, height)) {
        state.SkipWithError("the window did not take the size");
        return;
    }
    warmUp(clearFrame);
    clearOnlyMs[{width, height}] = timedLoop(state, clearFrame);
}

// Arguments: mesh resolution, width, height.
void BM_DemoFrame(benchmark::State& state)
{
    setUpDemoOnce();
    const int n = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    if (!resizeWindow(width, height)) {
        state.SkipWithError("the window did not take the size");
        return;
    }
    setMeshResolution(n);
    warmUp(drawFrame);
    const double ms = timedLoop(state, drawFrame);
    const auto clear = clearOnlyMs.find({width, height});
    if (clear != clearOnlyMs.end() && clear->second > 0.0) state.counters["x_clear"] = ms / clear->second;
    setMeshResolution(4);
}

// The frame with the Q key's state (markers, floor and wall only) at resolution 80, to show what
// the ripple surface, spheres and cylinder cost. Arguments: width, height.
void BM_DemoFrameObjectsHidden(benchmark::State& state)
{
    setUpDemoOnce();
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    if (!resizeWindow(width, height)) {
        state.SkipWithError("the window did not take the size");
        return;
    }
    setMeshResolution(80);
    hideSceneObjects = true;
    warmUp(drawFrame);
    const double ms = timedLoop(state, drawFrame);
    const auto clear = clearOnlyMs.find({width, height});
    if (clear != clearOnlyMs.end() && clear->second > 0.0) state.counters["x_clear"] = ms / clear->second;
    hideSceneObjects = false;
    setMeshResolution(4);
}

BENCHMARK(BM_ClearOnlyFrame)->Args({800, 600})->Args({1280, 720})
    ->ArgNames({"w", "h"})->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_DemoFrame)
    ->Args({4, 800, 600})->Args({80, 800, 600})->Args({4, 1280, 720})->Args({80, 1280, 720})
    ->ArgNames({"res", "w", "h"})->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_DemoFrameObjectsHidden)->Args({800, 600})->ArgNames({"w", "h"})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv)
{
    const char* threads = std::getenv("LP_NUM_THREADS");
    benchmark::AddCustomContext("LP_NUM_THREADS", threads ? threads : "unset (llvmpipe default)");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
