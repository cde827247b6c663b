// libFuzzer target for the OBJ reader: each input is written to an OBJ file of this process
// and read with loadModel. The part after a line "#mtl" is written as "fuzz.mtl" beside it,
// for inputs that name it with "mtllib fuzz.mtl". Refused inputs print their message.
// The input is read a second time with LoadObj (ModelReadControl::withLoadObj): where both
// readings are accepted with the same parts, the streamed mesh and LoadObj's must be the same
// to the bit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/ModelFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const InputFolder folder("litscene_fuzz_model");
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t split = text.find("\n#mtl\n");
    writeFile(folder.path / "model.obj", text.substr(0, split));
    writeFile(folder.path / "fuzz.mtl", split == std::string::npos ? std::string() : text.substr(split + 6));
    const LoadedModel model = loadModel((folder.path / "model.obj").string());
    checkLoadedModel(model);
    ModelReadControl withLoadObj;
    withLoadObj.withLoadObj = true;
    const LoadedModel read = readModel((folder.path / "model.obj").string(), {}, withLoadObj);
    const auto sameBits = [](const std::vector<float>& a, const std::vector<float>& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
    };
    // LoadObj gives a usemtl line before the first mtllib no material, so parts may differ.
    bool sameParts = model.parts.size() == read.parts.size();
    for (size_t k = 0; sameParts && k < model.parts.size(); ++k)
        sameParts = model.parts[k].materialName == read.parts[k].materialName;
    if (model.ok && read.ok && sameParts &&
        (!sameBits(model.vertices, read.vertices) || model.indices != read.indices))
        std::abort();
    return 0;
}
