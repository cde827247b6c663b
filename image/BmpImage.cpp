#include "image/BmpImage.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <new>

namespace {

// The headers up to and including bits per pixel, and with the compression field.
constexpr int shortHeaderSize = 30;
constexpr int longHeaderSize = 34;
constexpr int maxDimension = 100000;

uint32_t readU32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

int32_t readI32(const unsigned char* p)
{
    const uint32_t u = readU32(p);
    return u < 0x80000000u ? int32_t(u) : -int32_t(~u) - 1;
}

unsigned readU16(const unsigned char* p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }

// Reads and discards count bytes; false when the file ends first.
bool skipBytes(FILE* file, int64_t count)
{
    unsigned char scratch[4096];
    while (count > 0) {
        const size_t chunk = count < int64_t(sizeof scratch) ? size_t(count) : sizeof scratch;
        if (fread(scratch, 1, chunk, file) != chunk) return false;
        count -= int64_t(chunk);
    }
    return true;
}

// Size of a regular file, or -1 when it has none (a pipe, a device).
int64_t regularFileSize(FILE* file)
{
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return int64_t(info.st_size);
}

// Turns one row read from the file, blue-green-red, into red-green-blue and zeroes its padding.
void convertRow(unsigned char* row, int width, size_t stride)
{
    unsigned char* p = row;
    for (int x = 0; x < width; ++x, p += 3) {
        const unsigned char blue = p[0];
        p[0] = p[2];
        p[2] = blue;
    }
    for (size_t k = 3 * size_t(width); k < stride; ++k) row[k] = 0;
}

} // namespace

BmpImage::~BmpImage() { Reset(); }

void BmpImage::Reset()
{
    delete[] pixels;
    pixels = nullptr;
    width = height = 0;
}

bool BmpImage::LoadFromFile(const char* fileName)
{
    Reset();
    status = Ok;

    FILE* file = fopen(fileName, "rb");
    if (!file) {
        fprintf(stderr, "Unable to open file: %s\n", fileName);
        status = CannotOpen;
        return false;
    }

    // The headers, little-endian; a file that ends inside them is not valid.
    unsigned char header[longHeaderSize] = {};
    bool ended = fread(header, 1, shortHeaderSize, file) != size_t(shortHeaderSize);
    int64_t bytesRead = shortHeaderSize;
    const uint32_t pixelOffset = readU32(header + 10);
    const uint32_t infoSize = readU32(header + 14);
    const int32_t fileWidth = readI32(header + 18);
    const int32_t fileHeight = readI32(header + 22);
    const unsigned bitsPerPixel = readU16(header + 28);
    uint32_t compression = 0;
    if (!ended && infoSize >= 40) {
        ended = fread(header + shortHeaderSize, 1, 4, file) != 4;
        compression = readU32(header + shortHeaderSize);
        bytesRead = longHeaderSize;
    }
    // The rest of the headers and any colour table.
    if (!ended && int64_t(pixelOffset) > bytesRead) {
        ended = !skipBytes(file, int64_t(pixelOffset) - bytesRead);
        bytesRead = pixelOffset;
    }

    const bool valid = !ended && header[0] == 'B' && header[1] == 'M' && fileWidth > 0 &&
                       fileWidth <= maxDimension && fileHeight > 0 && fileHeight <= maxDimension &&
                       bitsPerPixel == 24 && compression == 0;
    if (!valid) {
        fprintf(stderr, "Not a valid 24-bit, BI_RGB, bitmap file: %s.\n", fileName);
        fclose(file);
        status = NotValid;
        return false;
    }

    // File rows and buffer rows have the same padded stride. A file too short for the rows its
    // header announces is refused before anything is allocated.
    const size_t stride = RowStride(fileWidth);
    const uint64_t imageBytes = uint64_t(fileHeight) * stride;
    const int64_t fileSize = regularFileSize(file);
    if (fileSize >= 0 && fileSize - bytesRead < int64_t(imageBytes)) {
        fprintf(stderr, "Premature end of file: %s.\n", fileName);
        fclose(file);
        status = PrematureEnd;
        return false;
    }

    unsigned char* buffer = nullptr;
    if (imageBytes <= SIZE_MAX) buffer = new (std::nothrow) unsigned char[size_t(imageBytes)];
    if (!buffer) {
        fprintf(stderr, "Out of memory for bitmap file: %s.\n", fileName);
        fclose(file);
        status = OutOfMemory;
        return false;
    }

    // One read per row, then the colour swap while the row is still in cache.
    unsigned char* row = buffer;
    for (int32_t y = 0; y < fileHeight; ++y, row += stride) {
        if (fread(row, 1, stride, file) != stride) {
            fprintf(stderr, "Premature end of file: %s.\n", fileName);
            delete[] buffer;
            fclose(file);
            status = PrematureEnd;
            return false;
        }
        convertRow(row, fileWidth, stride);
    }
    fclose(file);

    pixels = buffer;
    width = fileWidth;
    height = fileHeight;
    status = Ok;
    return true;
}
