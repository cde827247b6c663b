// Writing a picture as an uncompressed 24-bit BMP file.
#include "tools/make_textures_bmp.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(v & 255);
    out.push_back((v >> 8) & 255);
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

uint8_t toByte(float c) { return static_cast<uint8_t>(std::lround(clamp01(c) * 255.0f)); }

}  // namespace

bool writeBmp(const std::string& path, const Picture& picture, std::string& error)
{
    const uint32_t stride = (3u * picture.width + 3u) & ~3u;
    const uint32_t pixelBytes = stride * picture.height;
    const uint32_t headerBytes = 14 + 40;

    std::vector<uint8_t> file;
    file.reserve(headerBytes + pixelBytes);
    // BITMAPFILEHEADER
    file.push_back('B');
    file.push_back('M');
    put32(file, headerBytes + pixelBytes);
    put32(file, 0);  // reserved
    put32(file, headerBytes);
    // BITMAPINFOHEADER
    put32(file, 40);
    put32(file, picture.width);
    put32(file, picture.height);  // positive: bottom-up rows
    put16(file, 1);               // planes
    put16(file, 24);              // bits per pixel
    put32(file, 0);               // BI_RGB, uncompressed
    put32(file, pixelBytes);
    put32(file, 2835);  // 72 dpi, in pixels per metre
    put32(file, 2835);
    put32(file, 0);  // colours used
    put32(file, 0);  // important colours

    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgb& c = picture.at(x, y);
            file.push_back(toByte(c.b));
            file.push_back(toByte(c.g));
            file.push_back(toByte(c.r));
        }
        for (uint32_t pad = 3u * picture.width; pad < stride; ++pad)
            file.push_back(0);
    }

    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        error = std::strerror(errno);
        return false;
    }
    bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    if (!written)
        error = std::strerror(errno);
    if (std::fclose(out) != 0 && written) {
        error = std::strerror(errno);
        written = false;
    }
    return written;
}
