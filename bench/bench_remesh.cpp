// What the M key costs: rebuilding the ripple surface, the sphere and the cylinder at a new
// resolution (the sphere and cylinder rebuild at their next draw; here they are built at once),
// at the demo's top resolution 80 and over 4..255 to show linear growth in the vertex count.
#include <benchmark/benchmark.h>

#include "bench/bench_context.h"
#include "render/SharedState.h"
#include "render/VertexAttribs.h"
#include "scene/RippleSurface.h"
#include "scene/SceneObjects.h"

namespace {

void remeshAt(int n)
{
    meshResolution = n;
    buildRippleMesh();
    sphereMesh.SetResolution(n, n);
    sphereMesh.BuildBuffers(attribPosition, attribNormal, attribTexCoords);
    cylinderMesh.SetResolution(n, n, n);
    cylinderMesh.BuildBuffers(attribPosition, attribNormal, attribTexCoords);
    glFinish();
}

// Alternates between n and n - 1 so that every iteration really changes the counts.
void BM_Remesh(benchmark::State& state)
{
    setUpSceneOnce();
    const int n = static_cast<int>(state.range(0));
    bool odd = false;
    for (auto _ : state) {
        remeshAt(odd ? n - 1 : n);
        odd = !odd;
    }
    // Ripple, sphere and cylinder vertices (textured) at resolution n.
    const long long vertices = (1LL * n * n + 1) + (1LL * (n - 1) * (n + 1) + 2) +
                               (1LL * (n + 1) * (n + 1) + 2LL * (1LL * n * n + 1));
    state.SetComplexityN(vertices);
}
BENCHMARK(BM_Remesh)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Remesh)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Arg(128)->Arg(255)
    ->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
