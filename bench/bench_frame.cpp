// The cost of one real frame of the demo: its window, its fixed GL state (setFixedGlState),
// the frame body and the swap, after a warm-up, at resolutions 4 and 80 and window sizes
// 800 x 600 and 1280 x 720; each against a frame that only clears and swaps at the same size,
// the floor any frame pays, in the same run. The counter "x_clear" is that ratio. The CPU
// column is the whole process's CPU time, llvmpipe's rendering threads included: on a busy
// machine the real time stretches, the CPU time much less.
// Beside it, in the same run and window, the textbook peer (textbook_peer.cpp): the same meshes,
// view, lights and textures drawn by a plain per-fragment Phong program; "x_peer" is the real
// frame over the peer's. Then what the lighting costs with 0, 4 and 8 lights, and the frames
// after a lighting key, C or a panel switch against the settled frame (BM_FrameAfterKey).
// The process starts from a fresh shader cache folder of its own (main).
// llvmpipe fixes its thread count per process (LP_NUM_THREADS): tools/run_bench.sh runs this
// program with the default count and with 1, 2 and 4 threads (2: a two-core laptop).
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include <unistd.h>

#include "app/FrameLoop.h"
#include "app/Keyboard.h"
#include "math/Pi.h"
#include "scene/SceneEdits.h"
#include "app/Startup.h"
#include "bench/bench_context.h"
#include "bench/fresh_shader_cache.h"
#include "bench/textbook_peer.h"
#include "render/SharedState.h"
#include "render/ViewMatrix.h"
#include "scene/SceneControls.h"
#include "scene/SceneLights.h"
#include "scene/SceneModel.h"
#include "scene/SceneModelLoad.h"
#include "scene/SceneSetup.h"
#include "variants/ProgramVariants.h"

namespace {

using Clock = std::chrono::steady_clock;

GLFWwindow* demoWindow = nullptr;

// The program's own start-up, without the banner: its window, its fixed state, its scene.
void setUpDemoOnce()
{
    if (demoWindow) return;
    demoWindow = openDemoWindow();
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

// The demo set up and its window at width x height; false, with the benchmark skipped, when
// the window did not take the size.
bool demoAtSize(benchmark::State& state, int width, int height)
{
    setUpDemoOnce();
    if (resizeWindow(width, height)) return true;
    state.SkipWithError("the window did not take the size");
    return false;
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
    warmUpLighting();   // as the frame loop does after a swap: nothing once done
    glfwPollEvents();
    glFinish();
}

// Time a frame of body takes, without the first frames: the first draw with a new state
// compiles llvmpipe's shader variants (0.7 s with a cold shader cache), and the first frames
// after a resize reallocate the framebuffer.
template <class Body> void warmUp(Body body)
{
    for (int i = 0; i < 10; i++) presentFrame(body);
    // And the lighting's warm-up to its end (a draw of each program in each culling state, one
    // a frame), as a learner's frames have it once the program has rested half a second.
    for (int i = 0; i < 100 && variantBuildsWaiting(); i++) presentFrame(body);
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
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    if (!demoAtSize(state, width, height)) return;
    warmUp(clearFrame);
    clearOnlyMs[{width, height}] = timedLoop(state, clearFrame);
}

// Arguments: mesh resolution, width, height.
void BM_DemoFrame(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    if (!demoAtSize(state, width, height)) return;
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
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    if (!demoAtSize(state, width, height)) return;
    setMeshResolution(80);
    editHideObjects(true);
    warmUp(drawFrame);
    const double ms = timedLoop(state, drawFrame);
    const auto clear = clearOnlyMs.find({width, height});
    if (clear != clearOnlyMs.end() && clear->second > 0.0) state.counters["x_clear"] = ms / clear->second;
    editHideObjects(false);
    setMeshResolution(4);
}

// The real frame and the textbook peer's, alternately, frame by frame, so that the machine's
// load falls on both alike. The time reported is the real frame's; "x_peer" is the real frame
// over the peer's, "peer_ms" the peer's. Arguments: resolution, width, height.
void BM_DemoFrameAgainstPeer(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    if (!demoAtSize(state, width, height)) return;
    setMeshResolution(n);
    setUpTextbookPeer(n);
    warmUp(drawFrame);
    warmUp(drawTextbookPeerFrame);
    double demoMs = 0.0, peerMs = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        presentFrame(drawTextbookPeerFrame);
        const Clock::time_point middle = Clock::now();
        presentFrame(drawFrame);
        const Clock::time_point end = Clock::now();
        peerMs += std::chrono::duration<double, std::milli>(middle - start).count();
        const double ms = std::chrono::duration<double, std::milli>(end - middle).count();
        demoMs += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    if (peerMs > 0.0) state.counters["x_peer"] = demoMs / peerMs;
    if (state.iterations()) state.counters["peer_ms"] = peerMs / static_cast<double>(state.iterations());
    setMeshResolution(4);
}

// Four more point lights, loaded through the records, for the eight-light frame.
void loadLightCount(int count)
{
    for (int i = 4; i < phMaxLights; ++i) {
        phLightData light = sceneLights[i % 3];
        light.Position = viewMatrix.TransformPoint(Vec3(-4.0 + 2.5 * (i - 4), 4.0, 3.0));
        light.LoadIntoUbo(i);
    }
    globalLighting.NumLights = count;
    globalLighting.LoadIntoUbo();
}

// The real frame at 800 x 600 with NumLights 0 (unlit), 4 (the scene) and 8 (four more point
// lights), one after the other, frame by frame. Reported: the eight-light frame; "unlit_ms" and
// "four_ms" the others; "x_lighting_4" = (eight - unlit) over (four - unlit).
// Argument: resolution.
void BM_DemoFrameLightCount(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    if (!demoAtSize(state, 800, 600)) return;
    setMeshResolution(n);
    // The scene as set up first: its first frame builds the lighting variants for its lights.
    warmUp(drawFrame);
    const int counts[3] = {0, 4, 8};
    for (int count : counts) {
        loadLightCount(count);
        warmUp(drawFrame);
    }
    double ms[3] = {0.0, 0.0, 0.0};
    for (auto _ : state) {
        double eight = 0.0;
        for (int k = 0; k < 3; ++k) {
            loadLightCount(counts[k]);
            const Clock::time_point start = Clock::now();
            presentFrame(drawFrame);
            const double frameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            ms[k] += frameMs;
            eight = frameMs;
        }
        state.SetIterationTime(eight / 1000.0);
    }
    const double runs = state.iterations() ? static_cast<double>(state.iterations()) : 1.0;
    state.counters["unlit_ms"] = ms[0] / runs;
    state.counters["four_ms"] = ms[1] / runs;
    if (ms[1] > ms[0]) state.counters["x_lighting_4"] = (ms[2] - ms[0]) / (ms[1] - ms[0]);
    loadLightCount(4);
    setMeshResolution(4);
}

// A user's action that changes the lighting or the culling: a key through onKey, as GLFW
// hands it over, or a switch of the lighting panel through its edit.
struct UserAction {
    const char* name;
    void (*act)();
};

void pressKey(int key)
{
    onKey(demoWindow, key, 0, GLFW_PRESS, 0);
}

bool halfwayOn = false;
bool lightSpot = false;
const UserAction userActions[] = {
    {"s", [] { pressKey(GLFW_KEY_S); }},
    {"d", [] { pressKey(GLFW_KEY_D); }},
    {"v", [] { pressKey(GLFW_KEY_V); }},
    {"2", [] { pressKey(GLFW_KEY_2); }},
    {"e", [] { pressKey(GLFW_KEY_E); }},
    {"a", [] { pressKey(GLFW_KEY_A); }},
    {"1", [] { pressKey(GLFW_KEY_1); }},
    {"4", [] { pressKey(GLFW_KEY_4); }},
    {"c", [] { pressKey(GLFW_KEY_C); }},
    {"panel: halfway vector", [] { editGlobalSwitch(GlobalSwitch::HalfwayVector, halfwayOn = !halfwayOn); }},
    {"panel: attenuated", [] { editLightAttenuated(0, !sceneLights[0].IsAttenuated); }},
    {"panel: kind", [] { editLightKind(1, (lightSpot = !lightSpot) ? LightKind::Spot : LightKind::Point); }},
    {"panel: add or remove a light", [] {
         if (sceneLightCount() > 4) editRemoveLight(sceneLightCount() - 1);
         else editAddLight(LightKind::Point);
     }},
    // The peer: no action at all, the same frames measured the same way. Its ratio is what the
    // machine's own jitter gives the slowest of half a second's frames.
    {"nothing", [] {}},
};
constexpr int userActionCount = sizeof(userActions) / sizeof(userActions[0]);

double timedFrame()
{
    const Clock::time_point start = Clock::now();
    presentFrame(drawFrame);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The median of five frames as they come.
double settledFrameMs()
{
    double ms[5];
    for (double& each : ms) each = timedFrame();
    std::sort(ms, ms + 5);
    return ms[2];
}

// The frames after a lighting key, C or a panel switch, as a user meets them: each iteration
// takes the next action of the list (s, d, v, 2, e, a, 1, 4, c, and the panel's halfway vector,
// attenuation, light kind, a fifth light added or removed, and, as the peer, no action), from whatever state the ones before
// left, and draws every frame
// for half a second after it (twice the time the switches once had to rest before anything was
// compiled for them). Reported per iteration: the slowest of those frames. Counters:
// "x_worst_frame", the slowest frame over the settled frame (the median of five frames drawn
// right after, in the state the action made: C without culling draws the back faces too, a
// dearer frame but no hitch); "x_worst_of_all", the largest single ratio;
// "worst_action", the index in the list of the action that gave it; "x_worst_no_action" and
// "x_worst_of_all_no_action" the same for the peer, no action. The process starts from a
// fresh shader cache (main), so nothing is compiled ahead by an earlier run. Argument:
// resolution.
void BM_FrameAfterKey(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    if (!demoAtSize(state, 800, 600)) return;
    setMeshResolution(n);
    warmUp(drawFrame);
    static int next = 0;
    double worstSum = 0.0, settledSum = 0.0, worstRatio = 0.0, worstAction = -1.0;
    double idleWorstSum = 0.0, idleSettledSum = 0.0, idleWorstRatio = 0.0;
    for (auto _ : state) {
        const int which = next++ % userActionCount;
        userActions[which].act();
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(500);
        double worst = 0.0;
        do worst = std::max(worst, timedFrame());
        while (Clock::now() < end);
        const double settled = settledFrameMs();
        if (which == userActionCount - 1) {
            idleWorstSum += worst;
            idleSettledSum += settled;
            idleWorstRatio = std::max(idleWorstRatio, worst / settled);
            state.SetIterationTime(worst / 1000.0);
            continue;
        }
        worstSum += worst;
        settledSum += settled;
        if (worst / settled > worstRatio) {
            worstRatio = worst / settled;
            worstAction = which;
        }
        state.SetIterationTime(worst / 1000.0);
    }
    if (settledSum > 0.0) {
        state.counters["x_worst_frame"] = worstSum / settledSum;
        state.counters["x_worst_of_all"] = worstRatio;
        state.counters["worst_action"] = worstAction;
    }
    if (idleSettledSum > 0.0) {
        state.counters["x_worst_no_action"] = idleWorstSum / idleSettledSum;
        state.counters["x_worst_of_all_no_action"] = idleWorstRatio;
    }
    setMeshResolution(4);
}

// A UV sphere of slices x stacks quads as an OBJ file (2 x slices x stacks triangles, with
// normals), written into the system's temporary folder; its name.
std::string writeSphereObj(int slices, int stacks)
{
    // The process's number in the name: two runs side by side write files of their own.
    const std::string name = "/tmp/litscene-bench-sphere-" + std::to_string(getpid()) + "-" +
                             std::to_string(slices) + ".obj";
    std::ofstream out(name);
    for (int j = 0; j <= stacks; ++j)
        for (int i = 0; i <= slices; ++i) {
            const double theta = 2 * pi * i / slices, phi = pi * j / stacks;
            const double x = std::sin(phi) * std::cos(theta), y = std::cos(phi), z = std::sin(phi) * std::sin(theta);
            out << "v " << x << ' ' << y << ' ' << z << "\nvn " << x << ' ' << y << ' ' << z << '\n';
        }
    for (int j = 0; j < stacks; ++j)
        for (int i = 0; i < slices; ++i) {
            const int a = j * (slices + 1) + i + 1, b = a + slices + 1;
            out << "f " << a << "//" << a << ' ' << b << "//" << b << ' ' << b + 1 << "//" << b + 1 << ' '
                << a + 1 << "//" << a + 1 << '\n';
        }
    return name;
}

// Triangles the next frame draws (GL's count of generated primitives) and its mean time.
struct FrameFigures {
    double ms = 0.0;
    double triangles = 0.0;
};

// A model of 100,352 triangles (a sphere of 224 x 224 quads, fitted to the 3-unit box in the
// middle of the room) against the demo's own meshes, per triangle, at 800 x 600: the frame
// with that model less the frame with the same sphere at 22 x 22 quads (968 triangles, the same
// pixels), over the triangles they differ by; and the demo's frame at resolution 80 less the
// frame at resolution 4, over the triangles those differ by (GL's own counts). The four take
// turns, ten frames each (a model is loaded again at its turn, outside the clock). Reported:
// the frame with the large model; "x_demo_per_triangle" is
// the model's cost per triangle over the demo meshes'; "model_ns_per_tri" and
// "demo_ns_per_tri" the two costs.
void BM_ModelFramePerTriangle(benchmark::State& state)
{
    if (!demoAtSize(state, 800, 600)) return;
    const std::string large = writeSphereObj(224, 224), small = writeSphereObj(22, 22);
    GLuint query = 0;
    glGenQueries(1, &query);
    // Each configuration: what it loads, then its figures.
    struct Config {
        const std::string* model;
        int resolution;
        FrameFigures figures;
    } configs[4] = {{&large, 4, {}}, {&small, 4, {}}, {nullptr, 80, {}}, {nullptr, 4, {}}};
    auto apply = [](const Config& c) {
        if (c.model && sceneModel().file != *c.model) loadSceneModel(*c.model);
        if (!c.model) removeSceneModel();
        setMeshResolution(c.resolution);
    };
    for (Config& c : configs) {
        apply(c);
        warmUp(drawFrame);
        glBeginQuery(GL_PRIMITIVES_GENERATED, query);
        drawFrame();
        glEndQuery(GL_PRIMITIVES_GENERATED);
        GLuint primitives = 0;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
        c.figures.triangles = primitives;
        presentFrame([] {});
    }
    const int framesPerTurn = 10;
    for (auto _ : state) {
        for (Config& c : configs) {
            apply(c);
            presentFrame(drawFrame);  // the first frame after a load builds the buffers
            const Clock::time_point start = Clock::now();
            for (int f = 0; f < framesPerTurn; ++f) presentFrame(drawFrame);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            c.figures.ms += ms;
            if (&c == &configs[0]) state.SetIterationTime(ms / framesPerTurn / 1000.0);
        }
    }
    const double runs = state.iterations() ? static_cast<double>(state.iterations()) * framesPerTurn : 1.0;
    const FrameFigures &withLarge = configs[0].figures, &withSmall = configs[1].figures,
                       &fine = configs[2].figures, &coarse = configs[3].figures;
    const double modelNs = 1e6 * (withLarge.ms - withSmall.ms) / runs / (withLarge.triangles - withSmall.triangles);
    const double demoNs = 1e6 * (fine.ms - coarse.ms) / runs / (fine.triangles - coarse.triangles);
    state.counters["model_ns_per_tri"] = modelNs;
    state.counters["demo_ns_per_tri"] = demoNs;
    state.counters["model_tris"] = withLarge.triangles - coarse.triangles;
    state.counters["demo_tris"] = fine.triangles - coarse.triangles;
    if (demoNs > 0.0) state.counters["x_demo_per_triangle"] = modelNs / demoNs;
    glDeleteQueries(1, &query);
    removeSceneModel();
    setMeshResolution(4);
    std::remove(large.c_str());
    std::remove(small.c_str());
}

// A model of 1,999,998 triangles (a sphere of 1000 x 1000 quads, 107 MB) loaded off the frame
// loop while the frames go on, against the same model loaded within one call (what a load
// held the window for before). Reported: the wall time of the load in the background
// (load_s) and within the call (blocking_s), the frames drawn meanwhile, the slowest of them
// (worst_frame_ms), the slowest step of the load alone (worst_step_ms: the upload's slices,
// and at the end showing the model) and the median frame with no load (idle_frame_ms).
void BM_ModelLoadFrames(benchmark::State& state)
{
    if (!demoAtSize(state, 800, 600)) return;
    const std::string file = writeSphereObj(1000, 1000);
    std::vector<double> idle;
    for (int f = 0; f < 30; ++f) {
        const Clock::time_point start = Clock::now();
        presentFrame(drawFrame);
        idle.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(idle.begin(), idle.end());
    double load = 0, blocking = 0, worst = 0, worstStep = 0, frames = 0;
    for (auto _ : state) {
        removeSceneModel();
        Clock::time_point start = Clock::now();
        loadSceneModel(file);
        blocking += std::chrono::duration<double>(Clock::now() - start).count();
        removeSceneModel();
        setSceneModelLoadsInBackground(true);
        start = Clock::now();
        startSceneModelLoad(file);
        while (sceneModelLoading()) {
            // The load's own part of a frame (the frame's step then finds the next slice).
            Clock::time_point frameStart = Clock::now();
            stepSceneModelLoad();
            worstStep = std::max(worstStep, std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
            frameStart = Clock::now();
            presentFrame(drawFrame);
            worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
            ++frames;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        load += seconds;
        state.SetIterationTime(seconds);
        setSceneModelLoadsInBackground(false);
    }
    removeSceneModel();
    std::remove(file.c_str());
    const double runs = state.iterations() ? double(state.iterations()) : 1.0;
    state.counters["load_s"] = load / runs;
    state.counters["blocking_s"] = blocking / runs;
    state.counters["frames"] = frames / runs;
    state.counters["worst_frame_ms"] = worst;
    state.counters["worst_step_ms"] = worstStep;
    state.counters["idle_frame_ms"] = idle[idle.size() / 2];
}

BENCHMARK(BM_ClearOnlyFrame)->Args({800, 600})->Args({1280, 720})
    ->ArgNames({"w", "h"})->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_DemoFrame)
    ->Args({4, 800, 600})->Args({80, 800, 600})->Args({4, 1280, 720})->Args({80, 1280, 720})
    ->ArgNames({"res", "w", "h"})->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_DemoFrameObjectsHidden)->Args({800, 600})->ArgNames({"w", "h"})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_DemoFrameAgainstPeer)
    ->Args({4, 800, 600})->Args({80, 800, 600})->Args({4, 1280, 720})->Args({80, 1280, 720})
    ->ArgNames({"res", "w", "h"})->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_DemoFrameLightCount)->Arg(4)->Arg(80)->ArgName("res")->Unit(benchmark::kMillisecond)
    ->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_FrameAfterKey)->Arg(4)->Arg(80)->ArgName("res")->Iterations(2 * userActionCount)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelFramePerTriangle)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_ModelLoadFrames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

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
