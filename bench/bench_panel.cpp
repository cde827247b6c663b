// The cost of the lighting panel: the real frame (scene, panel when shown, swap, glFinish)
// with the demo's GL state at 800 x 600, with the panel hidden and shown, in one run, at mesh
// resolutions 4 and 80. A shown panel may cost at most 1.05 times a hidden one; run with
// LP_NUM_THREADS=2 (tools/run_bench.sh). The same with eight lights (the four start lights, two
// more spots and two directional lights): a shown panel then also draws four lights' guide lines.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/FrameLoop.h"
#include "app/Startup.h"
#include "bench/bench_context.h"
#include "panel/LightingPanel.h"
#include "scene/SceneControls.h"
#include "scene/SceneLights.h"

namespace {

GLFWwindow* panelWindow()
{
    static GLFWwindow* window = nullptr;
    if (window) return window;
    window = openBenchWindow();
    setFixedGlState();
    setupScene();
    applyFramebufferSize(800, 600);
    LightingPanel::Init(window);
    return window;
}

void oneFrame(GLFWwindow* window)
{
    drawFrame();
    glfwSwapBuffers(window);
    glFinish();
}

void framesWithPanel(benchmark::State& state, bool shown, bool eightLights)
{
    GLFWwindow* window = panelWindow();
    setMeshResolution(static_cast<int>(state.range(0)));
    if (eightLights)
        for (LightKind kind : {LightKind::Spot, LightKind::Spot, LightKind::Directional, LightKind::Directional})
            addSceneLight(kind);
    LightingPanel::SetVisible(shown);
    for (auto _ : state) oneFrame(window);
    LightingPanel::SetVisible(false);
    while (sceneLightCount() > startLightCount) removeSceneLight(sceneLightCount() - 1);
    setMeshResolution(4);
}

void BM_FramePanelHidden(benchmark::State& state) { framesWithPanel(state, false, false); }
void BM_FramePanelShown(benchmark::State& state) { framesWithPanel(state, true, false); }
void BM_FramePanelHiddenEightLights(benchmark::State& state) { framesWithPanel(state, false, true); }
void BM_FramePanelShownEightLights(benchmark::State& state) { framesWithPanel(state, true, true); }

// Repetitions in random order, so that a change of load on the machine falls on both alike;
// compare the medians.
BENCHMARK(BM_FramePanelHidden)->Arg(4)->Arg(80)->ArgName("res")->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5)
    ->MinTime(1.0)->Repetitions(6)->ReportAggregatesOnly(true);
BENCHMARK(BM_FramePanelShown)->Arg(4)->Arg(80)->ArgName("res")->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5)
    ->MinTime(1.0)->Repetitions(6)->ReportAggregatesOnly(true);
BENCHMARK(BM_FramePanelHiddenEightLights)->Arg(4)->ArgName("res")->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5)
    ->MinTime(1.0)->Repetitions(6)->ReportAggregatesOnly(true);
BENCHMARK(BM_FramePanelShownEightLights)->Arg(4)->ArgName("res")->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5)
    ->MinTime(1.0)->Repetitions(6)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
