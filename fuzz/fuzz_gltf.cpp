// libFuzzer target for the glTF reader: an input that starts with "glTF" is written as a .glb
// file, any other as a .gltf text, whose part after a line "#bin" is written as "fuzz.bin"
// beside it (for inputs whose buffer names it). Refused inputs print their message.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/ModelFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const InputFolder folder("litscene_fuzz_gltf");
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
    checkLoadedModel(loadModel(model.string()));
    return 0;
}
