// Reading a code-block file with GlShaderMgr::LoadShaderSource, against the limit: a plain
// std::getline loop over the same file. The ratio of the two is the reader's own cost. A
// third benchmark reads files of only tiny blocks at growing sizes to show linear time.
// Every read starts from an empty registry; the reset, which frees what the read allocated,
// is timed with it.
#include "shaders/GlShaderMgr.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

std::string tempFileName(const std::string& stem)
{
    return (std::filesystem::temp_directory_path() /
            ("litscene_bench_" + stem + "_" + std::to_string(getpid()) + ".glsl")).string();
}

// A file of exactly 10,000 lines: 200 blocks of a begin line, 46 lines of GLSL-like text, an
// end line and two lines of commentary.
struct TenThousandLineFile {
    std::string path = tempFileName("10k");
    TenThousandLineFile()
    {
        std::ofstream out(path, std::ios::binary);
        for (int block = 0; block < 200; ++block) {
            out << "#beginglsl " << (block % 4 == 0 ? "fragmentshader" : "codeblock") << " block_" << block << "\n";
            for (int line = 0; line < 46; ++line)
                out << "    vec3 value" << line << " = normalize(lightPos - position) * float(" << line << ");\n";
            out << "#endglsl\n";
            out << "// commentary between blocks\n\n";
        }
    }
    ~TenThousandLineFile() { std::remove(path.c_str()); }
};

const TenThousandLineFile& tenThousandLines()
{
    static const TenThousandLineFile file;
    return file;
}

void BM_LoadShaderSource(benchmark::State& state)
{
    const std::string& path = tenThousandLines().path;
    if (!GlShaderMgr::LoadShaderSource(path.c_str()) || GlShaderMgr::Registry().size() != 200) {
        state.SkipWithError("reading failed");
        return;
    }
    resetShaderMgrState();
    for (auto _ : state) {
        bool ok = GlShaderMgr::LoadShaderSource(path.c_str());
        benchmark::DoNotOptimize(ok);
        resetShaderMgrState();
    }
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(path));
}
BENCHMARK(BM_LoadShaderSource)->Unit(benchmark::kMicrosecond);

void BM_GetlineLimit(benchmark::State& state)
{
    const std::string& path = tenThousandLines().path;
    std::string line;
    for (auto _ : state) {
        std::ifstream in(path);
        size_t bytes = 0;
        while (std::getline(in, line)) bytes += line.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(path));
}
BENCHMARK(BM_GetlineLimit)->Unit(benchmark::kMicrosecond);

// state.range(0) blocks of two lines each: every begin line looks its name up.
void BM_LoadManyTinyBlocks(benchmark::State& state)
{
    const std::string path = tempFileName("tiny");
    {
        std::ofstream out(path, std::ios::binary);
        for (int64_t i = 0; i < state.range(0); ++i) out << "#beginglsl codeblock tiny_" << i << "\nx\n#endglsl\n";
    }
    for (auto _ : state) {
        bool ok = GlShaderMgr::LoadShaderSource(path.c_str());
        benchmark::DoNotOptimize(ok);
        resetShaderMgrState();
    }
    state.SetComplexityN(state.range(0));
    std::remove(path.c_str());
}
BENCHMARK(BM_LoadManyTinyBlocks)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
