// libFuzzer target for the OBJ reader: each input is written to an OBJ file of this process
// and read with loadModel. The part after a line "#mtl" is written as "fuzz.mtl" beside it,
// for inputs that name it with "mtllib fuzz.mtl". Refused inputs print their message.
#include "model/ObjModel.h"

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
struct InputFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("litscene_fuzz_model_" + std::to_string(getpid()));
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
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t split = text.find("\n#mtl\n");
    writeFile(folder.path / "model.obj", text.substr(0, split));
    writeFile(folder.path / "fuzz.mtl", split == std::string::npos ? std::string() : text.substr(split + 6));

    const LoadedModel model = loadModel((folder.path / "model.obj").string());
    if (!model.ok) {
        if (model.message.empty()) std::abort();  // every refusal says why
        return 0;
    }
    // Every index names a vertex; every triangle is whole; the placement is finite.
    if (model.indices.empty() || model.indices.size() % 3 != 0 || model.vertices.size() % 8 != 0 ||
        model.TriangleCount() > maxModelTriangles)
        std::abort();
    for (unsigned int i : model.indices)
        if (i >= unsigned(model.VertexCount())) std::abort();
    for (int k = 0; k < 16; ++k)
        if (!std::isfinite(model.placement.m[k])) std::abort();
    // The parts cover the indices one after the other, whole triangles each.
    size_t next = 0;
    for (const ModelPart& part : model.parts) {
        if (part.firstIndex != next || part.indexCount == 0 || part.indexCount % 3 != 0) std::abort();
        next += part.indexCount;
    }
    if (next != model.indices.size()) std::abort();
    return 0;
}
