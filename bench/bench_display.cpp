// What the display's views cost. BM_LitFrameAgainstPlainFrame: the real frame with the display
// at its start (the lit picture, no split, per fragment) against the same frame body drawing
// the scene directly, as before there was a display, alternately frame by frame in one run;
// "x_plain" is the real frame over the plain one, which must stay 1. BM_FrameAfterChoosingAView:
// the frames after a view is chosen (its programs are built at its first frame), the slowest
// of half a second's frames over the settled lit frame ("x_worst_frame"), and the view's own
// settled frame over the lit one ("x_settled").
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/FrameLoop.h"
#include "bench/bench_context.h"
#include "display/DisplayView.h"
#include "panel/LightingPanel.h"
#include "render/GlErrors.h"
#include "render/ProgramSelect.h"
#include "render/SharedState.h"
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
    LightingPanel::StartFrame();
    advanceAnimation();
    selectProgram(procTextureProgram);
    glUniform1f(currentTimeLoc, static_cast<float>(animationTime));
    const GLfloat clearColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const GLfloat clearDepth = 1.0f;
    glClearBufferfv(GL_COLOR, 0, clearColor);
    glClearBufferfv(GL_DEPTH, 0, &clearDepth);
    LightingPanel::PrepareFrame();
    selectProgram(procTextureProgram);
    glUniform1i(applyTextureLoc, 0);
    drawLightMarkers();
    renderScene();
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

double medianFrameMs(void (*body)())
{
    double ms[7];
    for (double& each : ms) each = presentFrame(body);
    std::sort(ms, ms + 7);
    return ms[3];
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

struct ViewChoice {
    const char* name;
    DisplaySettings display;
};

DisplaySettings showing(Show show, bool perVertex = false)
{
    DisplaySettings d;
    d.main.show = show;
    d.main.perVertex = perVertex;
    return d;
}

DisplaySettings splitPerVertex()
{
    DisplaySettings d;
    d.split = true;
    d.right.perVertex = true;
    return d;
}

const ViewChoice choices[] = {
    {"normals", showing(Show::Normals)},
    {"diffuse", showing(Show::Diffuse)},
    {"specular", showing(Show::Specular)},
    {"light 1", showing(Show::Light)},
    {"per vertex", showing(Show::Lit, true)},
    {"split: lit | per vertex", splitPerVertex()},
};
constexpr int choiceCount = sizeof(choices) / sizeof(choices[0]);

// Each iteration chooses the next view from the lit picture and draws half a second of frames.
void BM_FrameAfterChoosingAView(benchmark::State& state)
{
    setUpOnce();
    setMeshResolution(static_cast<int>(state.range(0)));
    displaySettings = DisplaySettings{};
    for (int i = 0; i < 10; ++i) presentFrame(drawFrame);
    int next = 0;
    double worstRatio = 0.0, settledRatio = 0.0;
    for (auto _ : state) {
        const ViewChoice& choice = choices[next++ % choiceCount];
        displaySettings = DisplaySettings{};
        const double lit = medianFrameMs(drawFrame);
        displaySettings = choice.display;
        double worst = 0.0;
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(500);
        while (Clock::now() < end) worst = std::max(worst, presentFrame(drawFrame));
        const double settled = medianFrameMs(drawFrame);
        state.SetIterationTime(worst / 1000.0);
        worstRatio = std::max(worstRatio, worst / lit);
        settledRatio = std::max(settledRatio, settled / lit);
        if (next <= choiceCount)
            std::printf("%-26s worst %.1f ms, settled %.2f ms, lit %.2f ms\n", choice.name, worst, settled, lit);
    }
    state.counters["x_worst_frame"] = worstRatio;
    state.counters["x_settled"] = settledRatio;
    displaySettings = DisplaySettings{};
    setMeshResolution(4);
}

}  // namespace

BENCHMARK(BM_LitFrameAgainstPlainFrame)->Arg(4)->Arg(80)->ArgName("res")->Unit(benchmark::kMillisecond)
    ->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_FrameAfterChoosingAView)->Arg(80)->ArgName("res")->Iterations(choiceCount)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
