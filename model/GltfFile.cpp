// isGltfFile: which reader a model file goes to, apart from the glTF reader itself, so that a
// program can tell a glTF file without carrying tinygltf (the page's, whose model worker reads
// glTF).
#include "model/GltfModel.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

#include "data/RegularFile.h"

namespace {

bool endsWithNoCase(const std::string& name, const char* ending)
{
    const size_t n = std::strlen(ending);
    if (name.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) != ending[i]) return false;
    return true;
}

}  // namespace

bool isGltfFile(const std::string& path)
{
    if (endsWithNoCase(path, ".gltf") || endsWithNoCase(path, ".glb")) return true;
    std::unique_ptr<FILE, FileCloser> file(openRegularFile(path.c_str()));
    char magic[4] = {};
    return file && fread(magic, 1, 4, file.get()) == 4 && std::memcmp(magic, "glTF", 4) == 0;
}
