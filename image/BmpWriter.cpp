// Writes uncompressed 24-bit BMP files: headers, then the padded bottom-up rows as given.
#include "image/BmpWriter.h"

#include <cerrno>
#include <cstdint>

#include "image/BmpImage.h"

namespace {

void put16(unsigned char*& out, uint32_t v)
{
    *out++ = v & 255;
    *out++ = (v >> 8) & 255;
}

void put32(unsigned char*& out, uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

}  // namespace

bool WriteBmp24(std::FILE* file, int width, int height, const unsigned char* bgrRows)
{
    if (width <= 0 || height <= 0) {
        errno = EINVAL;
        return false;
    }
    const uint64_t headerBytes = 14 + 40;
    const uint64_t pixelBytes = static_cast<uint64_t>(BmpImage::RowStride(width)) * height;
    if (headerBytes + pixelBytes > UINT32_MAX) {
        errno = EFBIG;
        return false;
    }
    unsigned char header[54];
    unsigned char* out = header;
    // BITMAPFILEHEADER
    *out++ = 'B';
    *out++ = 'M';
    put32(out, static_cast<uint32_t>(headerBytes + pixelBytes));
    put32(out, 0);  // reserved
    put32(out, static_cast<uint32_t>(headerBytes));
    // BITMAPINFOHEADER
    put32(out, 40);
    put32(out, static_cast<uint32_t>(width));
    put32(out, static_cast<uint32_t>(height));  // positive: bottom-up rows
    put16(out, 1);                              // planes
    put16(out, 24);                             // bits per pixel
    put32(out, 0);                              // BI_RGB, uncompressed
    put32(out, static_cast<uint32_t>(pixelBytes));
    put32(out, 2835);  // 72 dpi, in pixels per metre
    put32(out, 2835);
    put32(out, 0);  // colours used
    put32(out, 0);  // important colours

    return std::fwrite(header, 1, sizeof header, file) == sizeof header &&
           std::fwrite(bgrRows, 1, pixelBytes, file) == pixelBytes;
}
