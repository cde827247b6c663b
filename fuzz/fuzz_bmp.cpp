// libFuzzer target for the BMP reader: each input is written to a file of this process's own
// and loaded with BmpImage::LoadFromFile. Bad inputs print their message on standard error.
#include "image/BmpImage.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {
const std::string& inputPath()
{
    static const std::string path = "/tmp/litscene_fuzz_bmp_" + std::to_string(getpid()) + ".bmp";
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = inputPath();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);

    BmpImage image;
    if (image.LoadFromFile(path.c_str())) {
        // Touch every byte the reader claims to hold, so a short buffer shows under ASan.
        const size_t bytes = BmpImage::RowStride(image.GetWidth()) * size_t(image.GetHeight());
        unsigned sum = 0;
        for (size_t k = 0; k < bytes; ++k) sum += image.GetPixels()[k];
        if (sum == 0xFFFFFFFFu) std::fputc('\n', stderr);
    }
    std::remove(path.c_str());
    return 0;
}
