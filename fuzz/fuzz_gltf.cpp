// libFuzzer target for the glTF reader: an input that starts with "glTF" is written as a .glb
// file, any other as a .gltf text, whose part after a line "#bin" is written as "fuzz.bin"
// beside it (for inputs whose buffer names it). Refused inputs print their message.
#include "model/ObjModel.h"

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {
struct InputFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("litscene_fuzz_gltf_" + std::to_string(getpid()));
    InputFolder() { std::filesystem::create_directories(path); }
    ~InputFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::remove(path.c_str());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const InputFolder folder;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::filesystem::path model;
    if (size >= 4 && std::memcmp(data, "glTF", 4) == 0) {
        model = folder.path / "model.glb";
        writeFile(model, input);
    } else {
        const size_t split = input.find("\n#bin\n");
        model = folder.path / "model.gltf";
        writeFile(model, input.substr(0, split));
        writeFile(folder.path / "fuzz.bin", split == std::string::npos ? std::string() : input.substr(split + 6));
    }

    const LoadedModel loaded = loadModel(model.string());
    if (!loaded.ok) {
        if (loaded.message.empty()) std::abort();  // every refusal says why
        return 0;
    }
    // Every index names a vertex; the parts cover the indices in order; the placement is finite.
    if (loaded.indices.empty() || loaded.indices.size() % 3 != 0 || loaded.vertices.size() % 8 != 0 ||
        loaded.TriangleCount() > maxModelTriangles || loaded.parts.empty())
        std::abort();
    for (unsigned int i : loaded.indices)
        if (i >= unsigned(loaded.VertexCount())) std::abort();
    size_t next = 0;
    for (const ModelPart& part : loaded.parts) {
        if (part.firstIndex != next || part.indexCount == 0) std::abort();
        next += part.indexCount;
    }
    if (next != loaded.indices.size()) std::abort();
    for (int k = 0; k < 16; ++k)
        if (!std::isfinite(loaded.placement.m[k])) std::abort();
    return 0;
}
