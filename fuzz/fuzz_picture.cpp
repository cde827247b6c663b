// libFuzzer target for the PNG and JPEG reader: each input is written to a file of this
// process and read with loadTexturePicture under a 4096-pixel size limit. Refused inputs print
// their message on standard error.
#include "picture/TexturePicture.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
struct InputFile {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("litscene_fuzz_picture_" + std::to_string(getpid()) + ".png")).string();
    ~InputFile() { std::remove(path.c_str()); }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const InputFile input;
    std::remove(input.path.c_str());
    FILE* f = std::fopen(input.path.c_str(), "wb");
    if (!f) return 0;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);

    const TexturePicture picture = loadTexturePicture(input.path, 4096);
    if (picture.Loaded()) {
        if (picture.width <= 0 || picture.height <= 0 || picture.width > 4096 || picture.height > 4096)
            std::abort();
        // Touch every byte the picture claims to hold, so a short buffer shows under ASan.
        const size_t bytes = BmpImage::RowStride(picture.width) * size_t(picture.height);
        unsigned sum = 0;
        for (size_t k = 0; k < bytes; ++k) sum += picture.Pixels()[k];
        if (sum == 0xFFFFFFFFu) std::fputc('\n', stderr);
    } else if (picture.message.empty()) {
        std::abort();  // every refusal says why
    }
    return 0;
}
