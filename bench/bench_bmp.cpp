// BMP loading: BmpImage::LoadFromFile against the limit (the whole file read into memory with
// one fread) and a peer (stb_image's BMP loader), on the same files in one run.
#include "image/BmpImage.h"
#include "image/BmpWriter.h"

#include <benchmark/benchmark.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#include <stb/stb_image.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

const int sides[] = {256, 512, 1024, 2048, 4096};

// Square 24-bit files, one per side, written before the benchmarks run.
std::map<int, std::string> files;

std::string writeBmp(int side)
{
    const std::string path = "/tmp/litscene_bench_" + std::to_string(getpid()) + "_" + std::to_string(side) + ".bmp";
    const size_t stride = BmpImage::RowStride(side);
    std::vector<unsigned char> rows(stride * size_t(side), 0);
    uint32_t seed = 12345;
    for (int y = 0; y < side; ++y) {
        for (size_t k = 0; k < 3 * size_t(side); ++k) {
            seed = seed * 1664525u + 1013904223u;
            rows[stride * size_t(y) + k] = static_cast<unsigned char>(seed >> 24);
        }
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return path;
    WriteBmp24(f, side, side, rows.data());
    std::fclose(f);
    return path;
}

long fileSize(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fclose(f);
    return size;
}

void report(benchmark::State& state, int side)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * fileSize(files[side]));
    state.SetComplexityN(int64_t(side) * side);
}

void BM_BmpImageLoad(benchmark::State& state)
{
    const int side = int(state.range(0));
    const char* path = files[side].c_str();
    for (auto _ : state) {
        BmpImage image;
        if (!image.LoadFromFile(path)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(image.GetPixels());
    }
    report(state, side);
}

// The limit: the same bytes into a fresh buffer with one fread, no decoding.
void BM_LimitOneFread(benchmark::State& state)
{
    const int side = int(state.range(0));
    const char* path = files[side].c_str();
    const size_t size = size_t(fileSize(files[side]));
    for (auto _ : state) {
        FILE* f = std::fopen(path, "rb");
        unsigned char* buffer = new unsigned char[size];
        if (!f || std::fread(buffer, 1, size, f) != size) state.SkipWithError("read failed");
        if (f) std::fclose(f);
        benchmark::DoNotOptimize(buffer);
        delete[] buffer;
    }
    report(state, side);
}

// The peer: stb_image decoding the same file to packed RGB.
void BM_PeerStbLoad(benchmark::State& state)
{
    const int side = int(state.range(0));
    const char* path = files[side].c_str();
    for (auto _ : state) {
        int w, h, n;
        unsigned char* pixels = stbi_load(path, &w, &h, &n, 3);
        if (!pixels) state.SkipWithError("stbi_load failed");
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
    }
    report(state, side);
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (int side : sides) b->Arg(side);
    b->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
}

BENCHMARK(BM_BmpImageLoad)->Apply(sizes);
BENCHMARK(BM_LimitOneFread)->Apply(sizes);
BENCHMARK(BM_PeerStbLoad)->Apply(sizes);

} // namespace

int main(int argc, char** argv)
{
    // Every contender gets its buffer from the reused heap instead of fresh pages: otherwise
    // the page faults of a new mapping, the same for all three, decide the figures by where
    // glibc's moving mmap threshold happens to stand.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    for (int side : sides) files[side] = writeBmp(side);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& entry : files) std::remove(entry.second.c_str());
    return 0;
}
