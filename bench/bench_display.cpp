// What the display's views cost. BM_LitFrameAgainstPlainFrame: the real frame with the display
// at its start (the lit picture, no split, per fragment) against the same frame body drawing
// the scene directly, as before there was a display, alternately frame by frame in one run;
// "x_plain" is the real frame over the plain one, which must stay 1. BM_FrameAfterChoosingAView:
// the frames after a panel switch to each view (every term view, per vertex, the halfway
// vector, the split), as a user meets them after the start-up's warm-up, against the view's
// settled frame. The process starts from a fresh shader cache folder of its own (main), so
// nothing is compiled ahead by an earlier run; tools/run_bench.sh runs each resolution in a
// process of its own.
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <ftw.h>
#include <sys/stat.h>

#include "app/FrameLoop.h"
#include "bench/bench_context.h"
#include "bench/fresh_shader_cache.h"
#include "display/DisplayView.h"
#include "panel/LightingPanel.h"
#include "render/GlErrors.h"
#include "render/ProgramSelect.h"
#include "render/SharedState.h"
#include "variants/ProgramVariants.h"
#include "scene/LightGuides.h"
#include "scene/SceneControls.h"
#include "scene/SceneLights.h"
#include "scene/SceneRender.h"
#include "scene/SceneSetup.h"

namespace {

using Clock = std::chrono::steady_clock;

GLFWwindow* window = nullptr;

void setUpOnce()
{
    if (!window) window = openDemoWindow();
}

// drawFrame's body with the markers and the scene drawn directly, without the display.
void plainFrame()
{
    beginFrame();
    drawLitScene();
    LightingPanel::Frame();
    checkGlErrors();
}

double presentFrame(void (*body)())
{
    const Clock::time_point start = Clock::now();
    body();
    glfwSwapBuffers(window);
    warmUpLighting();
    glfwPollEvents();
    glFinish();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Argument: mesh resolution.
void BM_LitFrameAgainstPlainFrame(benchmark::State& state)
{
    setUpOnce();
    setMeshResolution(static_cast<int>(state.range(0)));
    displaySettings = DisplaySettings{};
    for (int i = 0; i < 10; ++i) presentFrame(drawFrame), presentFrame(plainFrame);
    double real = 0.0, plain = 0.0;
    for (auto _ : state) {
        plain += presentFrame(plainFrame);
        const double ms = presentFrame(drawFrame);
        real += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    if (plain > 0.0) state.counters["x_plain"] = real / plain;
    setMeshResolution(4);
}

// The files in the shader cache folder: llvmpipe puts each program's code there as it compiles
// it, so the count grows by the compiles since (the cache is the process's own fresh folder).
int cachedFiles = 0;
int shaderCacheFiles()
{
    const char* folder = std::getenv("MESA_SHADER_CACHE_DIR");
    if (!folder) return -1;
    cachedFiles = 0;
    nftw(folder, [](const char*, const struct stat*, int kind, struct FTW*) { cachedFiles += kind == FTW_F; return 0; },
         16, FTW_PHYS);
    return cachedFiles;
}

// One frame as the frame loop draws it, without the warm-up (which waits for the user to rest).
double viewFrame()
{
    const Clock::time_point start = Clock::now();
    drawFrame();
    glfwSwapBuffers(window);
    glfwPollEvents();
    glFinish();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double medianViewFrameMs()
{
    double ms[5];
    for (double& each : ms) each = viewFrame();
    std::sort(ms, ms + 5);
    return ms[2];
}

// A panel switch of the Display section: the display it makes from the lit picture.
struct ViewChoice {
    const char* name;
    DisplaySettings display;
};

DisplaySettings showing(Show show, int light = 0, bool perVertex = false, int halfway = -1)
{
    DisplaySettings d;
    d.main.show = show;
    d.main.light = light;
    d.main.perVertex = perVertex;
    d.main.halfway = halfway;
    return d;
}

DisplaySettings split(const DisplayView& left, const DisplayView& right)
{
    DisplaySettings d;
    d.split = true;
    d.main = left;
    d.right = right;
    return d;
}

const ViewChoice choices[] = {
    {"normals", showing(Show::Normals)},
    {"emissive", showing(Show::Emissive)},
    {"ambient", showing(Show::Ambient)},
    {"diffuse", showing(Show::Diffuse)},
    {"specular", showing(Show::Specular)},
    {"attenuation of light 1", showing(Show::Attenuation)},
    {"spot factor of light 2", showing(Show::Spot, 1)},
    {"light 3 alone", showing(Show::Light, 2)},
    {"per vertex", showing(Show::Lit, 0, true)},
    {"per vertex, specular", showing(Show::Specular, 0, true)},
    {"halfway vector on", showing(Show::Lit, 0, false, 1)},
    {"split: lit | per vertex", split(DisplayView{}, showing(Show::Lit, 0, true).main)},
    {"split: normals | light 2", split(showing(Show::Normals).main, showing(Show::Light, 1).main)},
    // The peer: no switch at all, the same frames measured the same way. Its ratio is what
    // the machine's own jitter gives the slowest of half a second's frames.
    {"nothing", DisplaySettings{}},
};
constexpr int choiceCount = sizeof(choices) / sizeof(choices[0]);

// Each iteration goes back to the lit picture, takes its settled frame, makes the next switch
// of the list and draws every frame of the next half second; then the median of five frames
// is the view's settled frame. Counters: "x_worst_frame", the slowest frames over the settled
// ones, summed over the switches; "x_worst_of_all", the largest single ratio, and
// "worst_view" the switch's index in the list; "x_worst_no_action" and
// "x_worst_of_all_no_action" the same for the peer; "x_settled_max", the dearest view's
// settled frame over the lit one; "shader_cache_new", the files llvmpipe added to the shader
// cache over all the switches: each is a compile a frame waited for. The first round prints
// each switch's figures. Argument: resolution.
void BM_FrameAfterChoosingAView(benchmark::State& state)
{
    setUpOnce();
    setMeshResolution(static_cast<int>(state.range(0)));
    displaySettings = DisplaySettings{};
    // The start-up's warm-up, all of it, as after half a second's rest.
    for (int i = 0; i < 10; ++i) viewFrame();
    while (warmUpLighting()) viewFrame();
    for (int i = 0; i < 5; ++i) viewFrame();
    int next = 0;
    double worstSum = 0.0, settledSum = 0.0, worstRatio = 0.0, worstView = -1.0, settledMax = 0.0;
    double idleWorstSum = 0.0, idleSettledSum = 0.0, idleWorstRatio = 0.0;
    int compiledSum = 0;
    for (auto _ : state) {
        const int which = next++ % choiceCount;
        const ViewChoice& choice = choices[which];
        displaySettings = DisplaySettings{};
        const double lit = medianViewFrameMs();
        glFinish();
        const int filesBefore = shaderCacheFiles();
        displaySettings = choice.display;
        double worst = 0.0;
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(500);
        do worst = std::max(worst, viewFrame());
        while (Clock::now() < end);
        const double settled = medianViewFrameMs();
        const int compiled = shaderCacheFiles() - filesBefore;
        compiledSum += compiled;
        state.SetIterationTime(worst / 1000.0);
        if (next <= choiceCount)
            std::printf("%-26s worst %7.1f ms, settled %6.2f ms (%.2f x), lit %6.2f ms, %d new in the shader cache\n",
                        choice.name, worst, settled, worst / settled, lit, compiled);
        if (which == choiceCount - 1) {
            idleWorstSum += worst;
            idleSettledSum += settled;
            idleWorstRatio = std::max(idleWorstRatio, worst / settled);
            continue;
        }
        worstSum += worst;
        settledSum += settled;
        settledMax = std::max(settledMax, settled / lit);
        if (worst / settled > worstRatio) {
            worstRatio = worst / settled;
            worstView = which;
        }
    }
    if (settledSum > 0.0) {
        state.counters["x_worst_frame"] = worstSum / settledSum;
        state.counters["x_worst_of_all"] = worstRatio;
        state.counters["worst_view"] = worstView;
        state.counters["x_settled_max"] = settledMax;
    }
    state.counters["shader_cache_new"] = compiledSum;
    if (idleSettledSum > 0.0) {
        state.counters["x_worst_no_action"] = idleWorstSum / idleSettledSum;
        state.counters["x_worst_of_all_no_action"] = idleWorstRatio;
    }
    displaySettings = DisplaySettings{};
    setMeshResolution(4);
}

}  // namespace

BENCHMARK(BM_LitFrameAgainstPlainFrame)->Arg(4)->Arg(80)->ArgName("res")->Unit(benchmark::kMillisecond)
    ->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_FrameAfterChoosingAView)->Arg(4)->Arg(80)->ArgName("res")->Iterations(2 * choiceCount)
    ->UseManualTime()->Unit(benchmark::kMillisecond);

// Every run starts from a shader cache of its own (fresh_shader_cache.h).
int main(int argc, char** argv)
{
    useFreshShaderCache();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
