// FillBuffers of the largest meshes (255 steps in every count, textured, with normals: eight
// floats a vertex) into preallocated memory, each beside a memset of the same bytes: the
// limit, writing that memory at all. Then FillBuffers over resolutions 3..255, with the
// vertex count as N, to show that the work grows linearly with the mesh. The ripple surface
// is filled beside a memset of its bytes in the same way.

#include "geometry/GlGeomCylinder.h"
#include "geometry/GlGeomSphere.h"
#include "geometry/GlGeomTorus.h"
#include "scene/RippleSurface.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// Preallocated, already touched memory for one textured mesh with normals.
struct MeshMemory {
    explicit MeshMemory(const GlGeomBase& shape)
        : vertices(static_cast<size_t>(shape.VertexCountTextured()) * 8),
          indices(static_cast<size_t>(shape.IndexCount()))
    {
    }
    size_t Bytes() const { return vertices.size() * sizeof(float) + indices.size() * sizeof(unsigned int); }
    std::vector<float> vertices;
    std::vector<unsigned int> indices;
};

void fill(const GlGeomBase& shape, MeshMemory& m)
{
    shape.FillBuffers(m.vertices.data(), m.indices.data(), 0, 3, 6, 8);
}

void runFill(benchmark::State& state, const GlGeomBase& shape)
{
    MeshMemory m(shape);
    for (auto _ : state) {
        fill(shape, m);
        benchmark::DoNotOptimize(m.vertices.data());
        benchmark::DoNotOptimize(m.indices.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * m.Bytes()));
    state.counters["vertices"] = shape.VertexCountTextured();
    state.counters["indices"] = shape.IndexCount();
}

void runMemset(benchmark::State& state, const GlGeomBase& shape)
{
    MeshMemory m(shape);
    for (auto _ : state) {
        std::memset(m.vertices.data(), 0, m.vertices.size() * sizeof(float));
        std::memset(m.indices.data(), 0, m.indices.size() * sizeof(unsigned int));
        benchmark::DoNotOptimize(m.vertices.data());
        benchmark::DoNotOptimize(m.indices.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * m.Bytes()));
}

// No GL object is ever made by these shapes, so their destruction makes no GL call.
const GlGeomSphere largestSphere(255, 255);
const GlGeomCylinder largestCylinder(255, 255, 255);
const GlGeomTorus largestTorus(255, 255, 0.75f);

void BM_FillSphere255(benchmark::State& state) { runFill(state, largestSphere); }
void BM_MemsetSphere255(benchmark::State& state) { runMemset(state, largestSphere); }
void BM_FillCylinder255(benchmark::State& state) { runFill(state, largestCylinder); }
void BM_MemsetCylinder255(benchmark::State& state) { runMemset(state, largestCylinder); }
void BM_FillTorus255(benchmark::State& state) { runFill(state, largestTorus); }
void BM_MemsetTorus255(benchmark::State& state) { runMemset(state, largestTorus); }

BENCHMARK(BM_FillSphere255);
BENCHMARK(BM_MemsetSphere255);
BENCHMARK(BM_FillCylinder255);
BENCHMARK(BM_MemsetCylinder255);
BENCHMARK(BM_FillTorus255);
BENCHMARK(BM_MemsetTorus255);

// The ripple surface at the demo's top resolution 80 and at 255, into preallocated memory,
// against a memset of its bytes.
struct RippleMemory {
    explicit RippleMemory(int n) : vertices(rippleVertexFloats(n)), indices(rippleIndexCount(n)) {}
    size_t Bytes() const { return vertices.size() * sizeof(float) + indices.size() * sizeof(unsigned int); }
    std::vector<float> vertices;
    std::vector<unsigned int> indices;
};

void BM_FillRipple(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    RippleMemory m(n);
    for (auto _ : state) {
        fillRippleMesh(n, m.vertices.data(), m.indices.data());
        benchmark::DoNotOptimize(m.vertices.data());
        benchmark::DoNotOptimize(m.indices.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * m.Bytes()));
}

void BM_MemsetRipple(benchmark::State& state)
{
    RippleMemory m(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::memset(m.vertices.data(), 0, m.vertices.size() * sizeof(float));
        std::memset(m.indices.data(), 0, m.indices.size() * sizeof(unsigned int));
        benchmark::DoNotOptimize(m.vertices.data());
        benchmark::DoNotOptimize(m.indices.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * m.Bytes()));
}

BENCHMARK(BM_FillRipple)->Arg(80)->Arg(255);
BENCHMARK(BM_MemsetRipple)->Arg(80)->Arg(255);

// Resolution n in every count; N = vertices written.
template <class Shape> void runScaling(benchmark::State& state, const Shape& shape)
{
    MeshMemory m(shape);
    for (auto _ : state) {
        fill(shape, m);
        benchmark::DoNotOptimize(m.vertices.data());
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(shape.VertexCountTextured());
}

void BM_ScaleSphere(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    runScaling(state, GlGeomSphere(n, n));
}
void BM_ScaleCylinder(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    runScaling(state, GlGeomCylinder(n, n, n));
}
void BM_ScaleTorus(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    runScaling(state, GlGeomTorus(n, n, 0.75f));
}

void resolutions(benchmark::internal::Benchmark* b)
{
    for (int n : {3, 8, 16, 32, 64, 128, 192, 255}) b->Arg(n);
    b->Complexity(benchmark::oN);
}

BENCHMARK(BM_ScaleSphere)->Apply(resolutions);
BENCHMARK(BM_ScaleCylinder)->Apply(resolutions);
BENCHMARK(BM_ScaleTorus)->Apply(resolutions);

}  // namespace

BENCHMARK_MAIN();
