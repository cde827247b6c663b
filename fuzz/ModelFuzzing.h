// What the model readers' fuzz targets share: a folder of this process for the input's files,
// and the checks every model a reader accepts must pass (a failed check aborts, which the
// fuzzer reports as a crash).
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/ObjModel.h"

struct InputFolder {
    explicit InputFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(path);
    }
    ~InputFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

inline void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::remove(path.c_str());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A refusal says why. An accepted model: every index names a vertex, every triangle is whole,
// the placement is finite, and the parts cover the indices one after the other, whole
// triangles each.
inline void checkLoadedModel(const LoadedModel& model)
{
    if (!model.ok) {
        if (model.message.empty()) std::abort();
        return;
    }
    if (model.indices.empty() || model.indices.size() % 3 != 0 || model.vertices.size() % 8 != 0 ||
        model.TriangleCount() > maxModelTriangles || model.parts.empty())
        std::abort();
    for (unsigned int i : model.indices)
        if (i >= unsigned(model.VertexCount())) std::abort();
    for (int k = 0; k < 16; ++k)
        if (!std::isfinite(model.placement.m[k])) std::abort();
    size_t next = 0;
    for (const ModelPart& part : model.parts) {
        if (part.firstIndex != next || part.indexCount == 0 || part.indexCount % 3 != 0) std::abort();
        next += part.indexCount;
    }
    if (next != model.indices.size()) std::abort();
}
