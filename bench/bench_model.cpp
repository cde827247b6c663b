// OBJ loading: loadModel (read, checks, one indexed mesh with normals) against tinyobjloader
// alone (LoadObj on the same file by its name, triangulated), in the same run. The goals: at
// most 1.2 x the peer's time for grids (2 x for any file), and a peak of heap memory while
// loading of at most the file's size plus twice the bytes of the mesh it makes.
// Files: a grid of triangles with positions, normals and texture coordinates (file 1), the same
// grid with positions only (file 0: loadModel then computes smooth normals), and the first
// read with LoadObj as the peer reads it (file 2: ModelReadControl::withLoadObj) instead of
// streamed; the first with two materials taking turns row by row
// (file 3), whose triangles are moved into one range a material; the first with a space at the
// end of every line (file 5), as some exporters write it. Files 4 are polygons: faces
// of `side` corners round a circle, as many as make some 100,000 triangles (loadModel splits
// them as fans, LoadObj by ear clipping, quadratic in the corners).
#include "model/ObjModel.h"

#include <benchmark/benchmark.h>

#include <tiny_obj_loader.h>

#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <new>
#include <string>

// Heap bytes in use and their peak since the last reset, counted by malloc_usable_size so
// that a block counts as much when freed as when taken.
namespace heap {
size_t inUse = 0, peak = 0;
void resetPeak() { peak = inUse; }
} // namespace heap

// The replaced operators pair malloc with free; GCC's check of new against free does not see
// that pairing once the operators are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(size_t size)
{
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    heap::inUse += malloc_usable_size(p);
    if (heap::inUse > heap::peak) heap::peak = heap::inUse;
    return p;
}
void operator delete(void* p) noexcept
{
    if (!p) return;
    heap::inUse -= malloc_usable_size(p);
    std::free(p);
}
void operator delete(void* p, size_t) noexcept { operator delete(p); }

namespace {

// Grid side n: 2 n^2 triangles; 224 gives 100,352, 707 gives 999,698.
const int sides[] = {71, 224, 707};

struct GridFile {
    std::string path;
    long long bytes = 0;
};

enum FileKind { plainFile, fullFile, fullFileForLoadObj, twoMaterialRows, polygonFile, trailingSpaces };

// Corners of the polygon files' faces.
const int polygonCorners[] = {100, 1000, 10000};

// Faces of n corners round one circle of n positions, some 100,000 triangles in all.
void writePolygons(FILE* f, int n)
{
    for (int k = 0; k < n; ++k) {
        const double a = 6.283185307179586 * k / n;
        std::fprintf(f, "v %.6f 0 %.6f\n", std::cos(a), std::sin(a));
    }
    for (int face = 0; face < 100000 / (n - 2); ++face) {
        std::fprintf(f, "f");
        for (int k = 1; k <= n; ++k) std::fprintf(f, " %d", k);
        std::fprintf(f, "\n");
    }
}

GridFile writeGrid(const std::string& folder, int n, int kind)
{
    GridFile grid;
    grid.path = folder + "/grid_" + std::to_string(n) + "_" + std::to_string(kind) + ".obj";
    FILE* f = std::fopen(grid.path.c_str(), "w");
    if (!f) return grid;
    if (kind == polygonFile) {
        writePolygons(f, n);
        grid.bytes = std::ftell(f);
        std::fclose(f);
        return grid;
    }
    const bool full = kind != plainFile;
    // Some exporters end every line with a space.
    const char* end = kind == trailingSpaces ? " \n" : "\n";
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const double x = double(i) / n, z = double(j) / n;
            std::fprintf(f, "v %.6f %.6f %.6f%s", x, 0.1 * (x * x - z), z, end);
            if (full) {
                std::fprintf(f, "vn %.6f %.6f %.6f%s", -0.2 * x, 1.0, 0.1, end);
                std::fprintf(f, "vt %.6f %.6f%s", x, z, end);
            }
        }
    for (int j = 0; j < n; ++j) {
        if (kind == twoMaterialRows) std::fprintf(f, "usemtl row%d\n", j % 2);
        for (int i = 0; i < n; ++i) {
            const int a = j * (n + 1) + i + 1, b = a + 1, c = a + n + 1, d = c + 1;
            if (full) {
                std::fprintf(f, "f %d/%d/%d %d/%d/%d %d/%d/%d%s", a, a, a, c, c, c, b, b, b, end);
                std::fprintf(f, "f %d/%d/%d %d/%d/%d %d/%d/%d%s", b, b, b, c, c, c, d, d, d, end);
            } else {
                std::fprintf(f, "f %d %d %d%sf %d %d %d%s", a, c, b, end, b, c, d, end);
            }
        }
    }
    grid.bytes = std::ftell(f);
    std::fclose(f);
    return grid;
}

// The files, in a folder of their own written before the benchmarks run and removed at exit.
struct GridFiles {
    std::string folder;
    std::map<std::pair<int, int>, GridFile> grids;
    GridFiles()
    {
        folder = (std::filesystem::temp_directory_path() / "litscene-bench-model-XXXXXX").string();
        if (!mkdtemp(folder.data())) {
            std::perror("bench_model: mkdtemp");
            std::exit(1);
        }
        for (int n : sides)
            for (int kind : {plainFile, fullFile, fullFileForLoadObj, twoMaterialRows, trailingSpaces})
                grids[{n, kind}] = writeGrid(folder, n, kind);
        for (int n : polygonCorners) grids[{n, polygonFile}] = writeGrid(folder, n, polygonFile);
    }
    ~GridFiles() { std::filesystem::remove_all(folder); }
    const GridFile& operator[](std::pair<int, int> key) { return grids[key]; }
} files;

// loadModel as the file's kind asks: file 2 with LoadObj.
LoadedModel loadAsKind(const std::string& path, int kind)
{
    ModelReadControl control;
    control.withLoadObj = kind == fullFileForLoadObj;
    LoadedModel model = readModel(path, {}, control);
    printModelMessages(model);
    return model;
}

bool tinyObjAlone(const std::string& path)
{
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warn, err;
    const bool ok = tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, path.c_str(), nullptr, true);
    benchmark::DoNotOptimize(shapes.data());
    return ok;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration loads the file with the peer and then with loadModel, so that the machine's
// load falls on both alike; the time reported is loadModel's, x_tinyobj its ratio to the peer.
void BM_LoadModelAgainstTinyObj(benchmark::State& state)
{
    const int n = int(state.range(0));
    const std::string& path = files[{n, int(state.range(1))}].path;
    double peer = 0, ours = 0;
    int triangles = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!tinyObjAlone(path)) state.SkipWithError("LoadObj failed");
        peer += secondsSince(start);
        start = std::chrono::steady_clock::now();
        LoadedModel model = loadAsKind(path, int(state.range(1)));
        if (!model.ok) state.SkipWithError("loadModel failed");
        benchmark::DoNotOptimize(model.vertices.data());
        triangles = model.TriangleCount();
        const double seconds = secondsSince(start);
        ours += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["triangles"] = double(triangles);
    state.counters["tinyobj_ms"] = 1e3 * peer / double(state.iterations());
    state.counters["x_tinyobj"] = ours / peer;
}

// The peak of heap memory while loading, above what was in use before, against the file's
// size plus twice the mesh's bytes (x_limit), and the peer's own peak (x_tinyobj).
void BM_LoadModelPeakMemory(benchmark::State& state)
{
    const int n = int(state.range(0));
    const GridFile& grid = files[{n, int(state.range(1))}];
    double peak = 0, peerPeak = 0, meshBytes = 0;
    for (auto _ : state) {
        size_t before = heap::inUse;
        heap::resetPeak();
        if (!tinyObjAlone(grid.path)) state.SkipWithError("LoadObj failed");
        peerPeak = double(heap::peak - before);

        before = heap::inUse;
        heap::resetPeak();
        LoadedModel model = loadAsKind(grid.path, int(state.range(1)));
        if (!model.ok) state.SkipWithError("loadModel failed");
        peak = double(heap::peak - before);
        meshBytes = double(model.vertices.size() * sizeof(float) + model.indices.size() * sizeof(unsigned));
    }
    const double limit = double(grid.bytes) + 2 * meshBytes;
    state.counters["file_MB"] = double(grid.bytes) / 1e6;
    state.counters["mesh_MB"] = meshBytes / 1e6;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["x_limit"] = peak / limit;
    state.counters["x_tinyobj"] = peak / peerPeak;
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (int n : sides)
        for (int kind : {fullFile, plainFile, fullFileForLoadObj, twoMaterialRows, trailingSpaces}) b->Args({n, kind});
    for (int n : polygonCorners) b->Args({n, polygonFile});
    b->ArgNames({"side", "file"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_LoadModelAgainstTinyObj)->Apply(sizes)->UseManualTime();
BENCHMARK(BM_LoadModelPeakMemory)->Apply(sizes)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
