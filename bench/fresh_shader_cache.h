// A benchmark process that starts from a shader cache of its own, as a new user's first start
// does: a fresh folder for MESA_SHADER_CACHE_DIR, made before any GL context and removed at
// exit. LITSCENE_BENCH_SHADER_CACHE names a folder to use instead, for warm-cache figures (run
// twice with the same one). Both are reported in the benchmark's context.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <ftw.h>
#include <sys/stat.h>

namespace freshcache {

inline std::string& folder()
{
    static std::string made;
    return made;
}

inline void removeFolder()
{
    if (!folder().empty())
        nftw(folder().c_str(), [](const char* path, const struct stat*, int, struct FTW*) { return remove(path); }, 16,
             FTW_DEPTH | FTW_PHYS);
}

}  // namespace freshcache

inline void useFreshShaderCache()
{
    if (const char* given = std::getenv("LITSCENE_BENCH_SHADER_CACHE")) {
        setenv("MESA_SHADER_CACHE_DIR", given, 1);
    } else {
        std::string pattern = (std::getenv("TMPDIR") ? std::string(std::getenv("TMPDIR")) : std::string("/tmp")) +
                              "/litscene-bench-cache-XXXXXX";
        if (mkdtemp(pattern.data())) {
            freshcache::folder() = pattern;
            setenv("MESA_SHADER_CACHE_DIR", pattern.c_str(), 1);
            std::atexit(freshcache::removeFolder);
        }
    }
    const char* cache = std::getenv("MESA_SHADER_CACHE_DIR");
    benchmark::AddCustomContext("MESA_SHADER_CACHE_DIR", cache ? cache : "default");
    const char* threads = std::getenv("LP_NUM_THREADS");
    benchmark::AddCustomContext("LP_NUM_THREADS", threads ? threads : "unset (llvmpipe default)");
}
