// Small PNG files built in memory, uncompressed (stored deflate blocks), for the picture tests
// and the benchmark: any colour type and bit depth, exact pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace png_fixture {

inline uint32_t crc32(const unsigned char* data, size_t size, uint32_t crc = 0)
{
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void put32(std::string& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xFF);
}

inline void chunk(std::string& out, const char* type, const std::string& data)
{
    put32(out, uint32_t(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    put32(out, crc32(reinterpret_cast<const unsigned char*>(typed.data()), typed.size()));
}

// A zlib stream of stored blocks.
inline std::string zlibStored(const std::string& raw)
{
    std::string out = "\x78\x01";
    size_t at = 0;
    do {
        const size_t n = raw.size() - at < 65535 ? raw.size() - at : 65535;
        const bool last = at + n == raw.size();
        out += char(last ? 1 : 0);
        out += char(n & 0xFF);
        out += char(n >> 8);
        out += char(~n & 0xFF);
        out += char((~n >> 8) & 0xFF);
        out.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    put32(out, (b << 16) | a);
    return out;
}

// A PNG file: colourType 0 grey, 2 RGB, 4 grey + alpha, 6 RGBA; samples holds each row's
// bytes, top row first, as the file stores them (16-bit samples big-endian). The width and
// height written into the header may differ from the data (headerWidth/Height when not 0).
inline std::string makePng(int width, int height, int colourType, int bitDepth,
                           const std::vector<unsigned char>& samples, uint32_t headerWidth = 0,
                           uint32_t headerHeight = 0)
{
    static const int channelsOf[7] = {1, 0, 3, 0, 2, 0, 4};
    const size_t rowBytes = size_t(width) * size_t(channelsOf[colourType]) * size_t(bitDepth / 8);
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw += '\0';  // filter type 0: the row as it is
        raw.append(reinterpret_cast<const char*>(samples.data()) + size_t(y) * rowBytes, rowBytes);
    }
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string header;
    put32(header, headerWidth ? headerWidth : uint32_t(width));
    put32(header, headerHeight ? headerHeight : uint32_t(height));
    header += char(bitDepth);
    header += char(colourType);
    header += std::string(3, '\0');  // deflate, adaptive filtering, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", zlibStored(raw));
    chunk(out, "IEND", "");
    return out;
}

} // namespace png_fixture
