// Small BMP files built in memory for the reader's tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

// Builds small BMP files in memory: the 14-byte file header, an info header of infoSize bytes,
// extraBytes of colour table before the pixels, then the rows.
struct BmpFixture {
    int32_t width = 1;
    int32_t height = 1;
    uint16_t bitsPerPixel = 24;
    uint32_t infoSize = 40;
    uint32_t compression = 0;
    uint32_t extraBytes = 0;
    // The pixel data offset written into the header; 0 means where the pixels really start.
    uint32_t pixelOffset = 0;
    char signature[2] = {'B', 'M'};
    // Bytes of headers before any colour table; 0 means 14 + infoSize (at least 30).
    uint32_t headersLength = 0;

    // Colour of pixel (x, y), y counted in file order (bottom row first).
    static unsigned char Red(int x, int y) { return static_cast<unsigned char>(x * 7 + y * 31 + 1); }
    static unsigned char Green(int x, int y) { return static_cast<unsigned char>(x * 13 + y * 5 + 2); }
    static unsigned char Blue(int x, int y) { return static_cast<unsigned char>(x * 3 + y * 17 + 3); }

    static size_t FileRowSize(int32_t w) { return (3 * static_cast<size_t>(w) + 3) & ~size_t(3); }

    uint32_t HeaderBytes() const
    {
        // With a core header the pixels follow the bits-per-pixel field directly.
        const uint32_t headers = headersLength ? headersLength : infoSize >= 16 ? 14 + infoSize : 30;
        return headers + extraBytes;
    }

    // The headers alone, without pixels.
    std::vector<unsigned char> Headers() const
    {
        std::vector<unsigned char> out(HeaderBytes(), 0);
        out[0] = static_cast<unsigned char>(signature[0]);
        out[1] = static_cast<unsigned char>(signature[1]);
        put32(out, 10, pixelOffset ? pixelOffset : HeaderBytes());
        put32(out, 14, infoSize);
        put32(out, 18, static_cast<uint32_t>(width));
        put32(out, 22, static_cast<uint32_t>(height));
        out[26] = 1;
        out[28] = static_cast<unsigned char>(bitsPerPixel);
        out[29] = static_cast<unsigned char>(bitsPerPixel >> 8);
        if (infoSize >= 40 && out.size() >= 34) put32(out, 30, compression);
        // Colour-table bytes that must be skipped, not read as pixels.
        for (uint32_t k = 0; k < extraBytes; ++k) out[HeaderBytes() - extraBytes + k] = 0xEE;
        return out;
    }

    // The whole file: headers, then blue-green-red rows padded with non-zero bytes.
    std::vector<unsigned char> Bytes() const
    {
        std::vector<unsigned char> out = Headers();
        const size_t row = FileRowSize(width);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                out.push_back(Blue(x, y));
                out.push_back(Green(x, y));
                out.push_back(Red(x, y));
            }
            for (size_t k = 3 * size_t(width); k < row; ++k) out.push_back(0xAA);
        }
        return out;
    }

    // What the reader should produce: red-green-blue rows padded with zero bytes.
    std::vector<unsigned char> ExpectedPixels() const
    {
        std::vector<unsigned char> out;
        const size_t row = FileRowSize(width);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                out.push_back(Red(x, y));
                out.push_back(Green(x, y));
                out.push_back(Blue(x, y));
            }
            for (size_t k = 3 * size_t(width); k < row; ++k) out.push_back(0);
        }
        return out;
    }

    static void put32(std::vector<unsigned char>& out, size_t at, uint32_t v)
    {
        for (int k = 0; k < 4; ++k) out[at + k] = static_cast<unsigned char>(v >> (8 * k));
    }
};

// A file in the temporary folder, unique to this process, removed when the object goes.
class TempFile {
public:
    explicit TempFile(const std::string& name)
        : path("/tmp/litscene_" + std::to_string(getpid()) + "_" + name)
    {
    }
    ~TempFile() { std::remove(path.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const char* Write(const std::vector<unsigned char>& bytes) const
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (f) {
            if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        return path.c_str();
    }
    const char* Path() const { return path.c_str(); }

private:
    std::string path;
};
