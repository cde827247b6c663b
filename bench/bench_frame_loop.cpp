// The frame rate of the demo's real frame loop (runFrameLoop) in the real window (800 x 600,
// and 320 x 240 for a machine too busy to draw the full size in 1/60 s),
// against the 60 frames a second it aims at, with two peers in the same run: the same frames
// with no waiting at all (what the machine can draw), and the loop as it was before frames
// were put on a 1/60 s grid (draw, swap, then wait up to 1/60 s). Run it with
// LP_NUM_THREADS=2 for the two-core laptop without a GPU (tools/run_bench.sh does).
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/FrameLoop.h"
#include "app/Startup.h"
#include "render/GlErrors.h"
#include "scene/SceneSetup.h"

namespace {

const long framesPerRun = 300;  // 5 s at 60 a second
const long warmUpFrames = 30;

// The demo's 800 x 600, and a small window for a machine too busy to draw that in 1/60 s.
void sizes(benchmark::internal::Benchmark* b)
{
    b->Args({800, 600})->Args({320, 240})->ArgNames({"width", "height"});
}

// The program's own window and set-up, as litscene makes them, once per process.
GLFWwindow* demoWindow()
{
    static GLFWwindow* window = nullptr;
    if (window) return window;
    if (!glfwInit()) {
        std::fputs("bench: glfwInit failed (is DISPLAY set?)\n", stderr);
        std::exit(1);
    }
    window = createMainWindow(true);
    if (!window) {
        std::fputs("bench: no OpenGL 3.3 window\n", stderr);
        std::exit(1);
    }
    glfwMakeContextCurrent(window);
    if (glewInit() != GLEW_OK) {
        std::fputs("bench: glewInit failed\n", stderr);
        std::exit(1);
    }
    registerWindowCallbacks(window);
    setFixedGlState();
    checkGlErrors();
    setupScene();
    applyInitialFramebufferSize(window);
    return window;
}

// Gives the window the size of the benchmark's arguments and waits until its framebuffer
// has it; the frame loop's size callback sets the viewport and projection.
void resizeWindow(GLFWwindow* window, int width, int height)
{
    glfwSetWindowSize(window, width, height);
    for (int i = 0; i < 500; ++i) {
        int w = 0, h = 0;
        glfwGetFramebufferSize(window, &w, &h);
        if (w == width && h == height) break;
        glfwWaitEventsTimeout(0.01);
    }
}

// Runs `loop` (which draws n frames) after a warm-up, in a window of the size given by the
// benchmark's two arguments, and reports frames per second, the reference 60 and their ratio.
template <class Loop> void measure(benchmark::State& state, Loop loop)
{
    GLFWwindow* window = demoWindow();
    resizeWindow(window, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    loop(window, warmUpFrames);
    long frames = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frames += loop(window, framesPerRun);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double fps = frames / seconds;
    state.counters["fps"] = fps;
    state.counters["reference_fps"] = 60.0;
    state.counters["fps_per_reference"] = fps / 60.0;
}

void BM_FrameLoop(benchmark::State& state)
{
    measure(state, [](GLFWwindow* window, long n) { return runFrameLoop(window, n); });
}
BENCHMARK(BM_FrameLoop)->Apply(sizes)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Peer: the same frames back to back, events polled but never waited for.
void BM_FrameLoopNoWait(benchmark::State& state)
{
    measure(state, [](GLFWwindow* window, long n) {
        for (long i = 0; i < n; ++i) {
            drawFrame();
            glfwSwapBuffers(window);
            glfwPollEvents();
        }
        return n;
    });
}
BENCHMARK(BM_FrameLoopNoWait)->Apply(sizes)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Peer: the loop before the mend, waiting up to 1/60 s after every frame.
void BM_FrameLoopWaitAfterFrame(benchmark::State& state)
{
    measure(state, [](GLFWwindow* window, long n) {
        for (long i = 0; i < n; ++i) {
            drawFrame();
            glfwSwapBuffers(window);
            glfwWaitEventsTimeout(1.0 / 60.0);
        }
        return n;
    });
}
BENCHMARK(BM_FrameLoopWaitAfterFrame)->Apply(sizes)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
