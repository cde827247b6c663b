// OBJ loading: loadModel (read, checks, one indexed mesh with normals) against tinyobjloader
// alone (LoadObj on the same file, triangulated), in the same run. The goal: at most 2 x.
// Files: a grid of triangles with positions, normals and texture coordinates, and the same
// grid with positions only (loadModel then computes smooth normals).
#include "model/ObjModel.h"

#include <benchmark/benchmark.h>

#include <tiny_obj_loader.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Grid side n: 2 n^2 triangles; 224 gives 100352.
const int sides[] = {71, 224};

std::string writeGrid(int n, bool full)
{
    const std::string path = "/tmp/litscene_bench_model_" + std::to_string(getpid()) + "_" +
                             std::to_string(n) + (full ? "_full" : "_plain") + ".obj";
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return path;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const double x = double(i) / n, z = double(j) / n;
            std::fprintf(f, "v %.6f %.6f %.6f\n", x, 0.1 * (x * x - z), z);
            if (full) {
                std::fprintf(f, "vn %.6f %.6f %.6f\n", -0.2 * x, 1.0, 0.1);
                std::fprintf(f, "vt %.6f %.6f\n", x, z);
            }
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int a = j * (n + 1) + i + 1, b = a + 1, c = a + n + 1, d = c + 1;
            if (full) {
                std::fprintf(f, "f %d/%d/%d %d/%d/%d %d/%d/%d\n", a, a, a, c, c, c, b, b, b);
                std::fprintf(f, "f %d/%d/%d %d/%d/%d %d/%d/%d\n", b, b, b, c, c, c, d, d, d);
            } else {
                std::fprintf(f, "f %d %d %d\nf %d %d %d\n", a, c, b, b, c, d);
            }
        }
    std::fclose(f);
    return path;
}

// The files, written before the benchmarks run and removed at exit.
struct GridFiles {
    std::map<std::pair<int, bool>, std::string> paths;
    GridFiles()
    {
        for (int n : sides)
            for (bool full : {true, false}) paths[{n, full}] = writeGrid(n, full);
    }
    ~GridFiles()
    {
        for (const auto& entry : paths) std::remove(entry.second.c_str());
    }
    const std::string& operator[](std::pair<int, bool> key) { return paths[key]; }
} files;

void report(benchmark::State& state, int n)
{
    state.counters["triangles"] = double(2 * n * n);
    state.SetItemsProcessed(int64_t(state.iterations()) * 2 * n * n);
}

void BM_LoadModel(benchmark::State& state)
{
    const int n = int(state.range(0));
    const std::string& path = files[{n, state.range(1) != 0}];
    for (auto _ : state) {
        LoadedModel model = loadModel(path);
        if (!model.ok) state.SkipWithError("loadModel failed");
        benchmark::DoNotOptimize(model.vertices.data());
    }
    report(state, n);
}

// The peer: tinyobjloader by itself, reading the same file from its name.
void BM_TinyObjAlone(benchmark::State& state)
{
    const int n = int(state.range(0));
    const std::string& path = files[{n, state.range(1) != 0}];
    for (auto _ : state) {
        tinyobj::attrib_t attrib;
        std::vector<tinyobj::shape_t> shapes;
        std::vector<tinyobj::material_t> materials;
        std::string warn, err;
        if (!tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, path.c_str(), nullptr, true))
            state.SkipWithError("LoadObj failed");
        benchmark::DoNotOptimize(shapes.data());
    }
    report(state, n);
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (int n : sides)
        for (int full : {1, 0}) b->Args({n, full});
    b->ArgNames({"side", "normals_texcoords"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_LoadModel)->Apply(sizes);
BENCHMARK(BM_TinyObjAlone)->Apply(sizes);

} // namespace

BENCHMARK_MAIN();
