// libFuzzer target for the code-block reader: each input is written to a file of this
// process and read with GlShaderMgr::LoadShaderSource. No OpenGL context is needed.
#include "shaders/GlShaderMgr.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {
// One input file per process, removed when the process ends normally.
struct InputFile {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("litscene_fuzz_shader_" + std::to_string(getpid()) + ".glsl")).string();
    ~InputFile() { std::remove(path.c_str()); }
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const InputFile input;
    const std::string& path = input.path;
    // A new file each time: truncating the old one makes ext4 flush it to disk on close.
    std::remove(path.c_str());
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);

    GlShaderMgr::LoadShaderSource(path.c_str());
    // The registry is process-wide: start every input from an empty one, so memory stays
    // bounded and names from earlier inputs do not turn into duplicates.
    resetShaderMgrState();
    return 0;
}
