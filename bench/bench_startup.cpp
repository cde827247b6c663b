// Start-up of the real program: from the exec of litscene to its first swapped frame, with a
// cold Mesa shader cache (a fresh MESA_SHADER_CACHE_DIR every run) and with a warm one,
// against bare_window, which opens the same window, clears it and swaps once, and against
// peer_startup, the textbook peer's program (its textures, programs and meshes and one frame).
// The first swap is reported by first_frame_probe, preloaded into the program; the counters
// "x_bare" and "x_peer" are the ratios to the bare window and the peer with the same cache,
// "rss_MB" the process's peak resident memory up to its first frame and "x_peer_rss" its
// ratio to the peer's. Needs a display, like the programs.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

std::int64_t monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// This program lives in <build>/bench/bin, beside the probe and bare_window; litscene in
// <build>/bin with its shader files and textures.
fs::path benchDir() { return fs::read_symlink("/proc/self/exe").parent_path(); }
fs::path dataDir() { return benchDir() / ".." / ".." / "bin"; }
fs::path programPath(const std::string& name)
{
    return name == "litscene" ? dataDir() / "litscene" : benchDir() / name;
}

std::string freshCacheDir()
{
    std::string dir = (fs::temp_directory_path() / "litscene-bench-cache-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        std::perror("bench_startup: mkdtemp");
        std::exit(1);
    }
    return dir;
}

// Starts the program once with the shader cache in cacheDir; nanoseconds from just before
// the exec to the first swapped frame, or -1 when no frame came within 30 s. rssKb, when
// given, receives the process's peak resident memory.
std::int64_t timeToFirstFrame(const std::string& name, const std::string& cacheDir, int lingerMs,
                              long* rssKb = nullptr)
{
    const fs::path program = programPath(name);
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const std::int64_t start = monotonicNs();
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        // Every program starts where litscene's shader files and textures are, so that the
        // peer reads them from its working directory as litscene does.
        if (chdir(dataDir().c_str()) != 0) _exit(127);
        std::string preload = (benchDir() / "first_frame_probe.so").string();
        if (const char* old = std::getenv("LD_PRELOAD")) preload += std::string(":") + old;
        setenv("LD_PRELOAD", preload.c_str(), 1);
        setenv("LITSCENE_PROBE_FD", std::to_string(fds[1]).c_str(), 1);
        setenv("LITSCENE_PROBE_LINGER_MS", std::to_string(lingerMs).c_str(), 1);
        setenv("MESA_SHADER_CACHE_DIR", cacheDir.c_str(), 1);
        unsetenv("MESA_SHADER_CACHE_DISABLE");
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::int64_t frame = -1;
    pollfd p{fds[0], POLLIN, 0};
    if (child > 0 && poll(&p, 1, 30000) == 1 && read(fds[0], &frame, sizeof frame) != sizeof frame)
        frame = -1;
    close(fds[0]);
    if (child > 0) {
        if (frame < 0) kill(child, SIGKILL);
        rusage usage{};
        wait4(child, nullptr, 0, &usage);
        if (rssKb) *rssKb = usage.ru_maxrss;
    }
    return frame < 0 ? -1 : frame - start;
}

// Mean milliseconds of the bare window and of the peer with a cold (false) or warm (true)
// cache, and the peer's mean peak resident memory.
std::map<bool, double> bareMs, peerMs, peerRssKb;

void runStartup(benchmark::State& state, const std::string& name, bool warm)
{
    // A warm cache is filled by one untimed run that stays a second after its first frame,
    // while Mesa writes the cache files.
    const std::string warmDir = warm ? freshCacheDir() : std::string();
    if (warm && timeToFirstFrame(name, warmDir, 1000) < 0) {
        state.SkipWithError("no first frame");
        return;
    }
    double totalMs = 0, totalRssKb = 0;
    for (auto _ : state) {
        const std::string dir = warm ? warmDir : freshCacheDir();
        long rssKb = 0;
        const std::int64_t ns = timeToFirstFrame(name, dir, 0, &rssKb);
        totalRssKb += double(rssKb);
        if (!warm) fs::remove_all(dir);
        if (ns < 0) {
            state.SkipWithError("no first frame");
            break;
        }
        state.SetIterationTime(static_cast<double>(ns) * 1e-9);
        totalMs += static_cast<double>(ns) * 1e-6;
    }
    if (warm) fs::remove_all(warmDir);
    const double runs = static_cast<double>(state.iterations());
    const double ms = runs > 0 ? totalMs / runs : 0;
    const double rssKb = runs > 0 ? totalRssKb / runs : 0;
    state.counters["rss_MB"] = rssKb / 1024.0;
    if (name == "bare_window") bareMs[warm] = ms;
    else if (bareMs.count(warm) && bareMs[warm] > 0) state.counters["x_bare"] = ms / bareMs[warm];
    if (name == "peer_startup") {
        peerMs[warm] = ms;
        peerRssKb[warm] = rssKb;
    } else if (name == "litscene" && peerMs.count(warm) && peerMs[warm] > 0) {
        state.counters["x_peer"] = ms / peerMs[warm];
        state.counters["x_peer_rss"] = rssKb / peerRssKb[warm];
    }
}

void BM_StartupBareWindowCold(benchmark::State& state) { runStartup(state, "bare_window", false); }
void BM_StartupBareWindowWarm(benchmark::State& state) { runStartup(state, "bare_window", true); }
void BM_StartupPeerCold(benchmark::State& state) { runStartup(state, "peer_startup", false); }
void BM_StartupPeerWarm(benchmark::State& state) { runStartup(state, "peer_startup", true); }
void BM_StartupLitsceneCold(benchmark::State& state) { runStartup(state, "litscene", false); }
void BM_StartupLitsceneWarm(benchmark::State& state) { runStartup(state, "litscene", true); }

BENCHMARK(BM_StartupBareWindowCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_StartupBareWindowWarm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_StartupPeerCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_StartupPeerWarm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_StartupLitsceneCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_StartupLitsceneWarm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

BENCHMARK_MAIN();
