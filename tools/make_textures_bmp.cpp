// Writing a picture as an uncompressed 24-bit BMP file.
#include "tools/make_textures_bmp.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "image/BmpImage.h"
#include "image/BmpWriter.h"

namespace {

// Clamping comes first so that the rounded value fits a byte: 0.5 gives 127.5, which lround takes
// to 128.
uint8_t toByte(float c) { return static_cast<uint8_t>(std::lround(clamp01(c) * 255.0f)); }

}  // namespace

bool writeBmp(const std::string& path, const Picture& picture, std::string& error)
{
    // Bottom-up rows of blue-green-red bytes, each padded with zeros to a multiple of 4 bytes.
    const size_t stride = BmpImage::RowStride(picture.width);
    // The zero fill supplies the padding, which the loop below never writes: a 631-pixel row has
    // 1893 colour bytes and 3 zeros.
    std::vector<uint8_t> rows(stride * static_cast<size_t>(picture.height), 0);
    for (int y = 0; y < picture.height; ++y) {
        uint8_t* out = rows.data() + stride * static_cast<size_t>(y);
        for (int x = 0; x < picture.width; ++x) {
            const Rgb& c = picture.at(x, y);
            *out++ = toByte(c.b);
            *out++ = toByte(c.g);
            *out++ = toByte(c.r);
        }
    }

    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        error = std::strerror(errno);
        return false;
    }
    bool written = WriteBmp24(out, picture.width, picture.height, rows.data());
    // Read errno before fclose, which may overwrite it.
    if (!written)
        error = std::strerror(errno);
    // Closing flushes buffered bytes, so a full disk may show only here. The file is closed after
    // a failed write too, but that first error is kept.
    if (std::fclose(out) != 0 && written) {
        error = std::strerror(errno);
        written = false;
    }
    return written;
}
