// The cost of one frame of the demo at 800 x 600 on the machine's OpenGL (llvmpipe here):
// the real frame body (markers and scene, then glFinish) against a frame that only clears and
// finishes, the floor any frame pays. tools/run_bench.sh runs it a second time with
// LP_NUM_THREADS=2, a two-core laptop without a GPU, where a frame must stay under 16.7 ms.
#include <benchmark/benchmark.h>

#include "app/FrameLoop.h"
#include "bench/bench_context.h"

namespace {

void BM_FrameClearOnly(benchmark::State& state)
{
    setUpSceneOnce();
    const GLfloat black[4] = {0, 0, 0, 0};
    const GLfloat one = 1.0f;
    for (auto _ : state) {
        glClearBufferfv(GL_COLOR, 0, black);
        glClearBufferfv(GL_DEPTH, 0, &one);
        glFinish();
    }
}
BENCHMARK(BM_FrameClearOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameFullScene(benchmark::State& state)
{
    setUpSceneOnce();
    for (auto _ : state) {
        drawFrame();
        glFinish();
    }
}
BENCHMARK(BM_FrameFullScene)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
