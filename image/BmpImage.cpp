// BmpImage: reading an uncompressed 24-bit BMP file into an RGB buffer.
#include "image/BmpImage.h"

#include <cstdint>
#include <cstdio>
#include <new>
#include <string>

#include "data/DisplayName.h"
#include "data/RegularFile.h"
#include "diagnostics/DiagnosticSink.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

// The headers up to and including bits per pixel, and with the compression field.
constexpr int shortHeaderSize = 30;
constexpr int longHeaderSize = 34;
constexpr int maxDimension = 100000;
// Rows are read in bands of about this many bytes, straight into the image, and converted
// while the band is still in cache.
constexpr size_t bandBytes = size_t(1) << 19;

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

// Turns rows read from the file, blue-green-red, into red-green-blue, in place.
void swapRedBlue(unsigned char* p, size_t pixels)
{
    for (; pixels > 0; --pixels, p += 3) {
        const unsigned char blue = p[0];
        p[0] = p[2];
        p[2] = blue;
    }
}

#if defined(__x86_64__) || defined(__i386__)
#define LITSCENE_BMP_SSSE3 1
// Sixteen pixels (48 bytes, three registers) per step; each output register takes its bytes
// from its own register and the neighbouring one. Index -128 yields a zero byte.
__attribute__((target("ssse3"))) void swapRedBlueSsse3(unsigned char* p, size_t pixels)
{
    const char z = -128;
    const __m128i a0 = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, z);
    const __m128i b0 = _mm_setr_epi8(z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, 1);
    const __m128i a1 = _mm_setr_epi8(z, 15, z, z, z, z, z, z, z, z, z, z, z, z, z, z);
    const __m128i b1 = _mm_setr_epi8(0, z, 4, 3, 2, 7, 6, 5, 10, 9, 8, 13, 12, 11, z, 15);
    const __m128i c1 = _mm_setr_epi8(z, z, z, z, z, z, z, z, z, z, z, z, z, z, 0, z);
    const __m128i b2 = _mm_setr_epi8(14, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z);
    const __m128i c2 = _mm_setr_epi8(z, 3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13);
    for (; pixels >= 16; pixels -= 16, p += 48) {
        __m128i* v = reinterpret_cast<__m128i*>(p);
        const __m128i a = _mm_loadu_si128(v), b = _mm_loadu_si128(v + 1), c = _mm_loadu_si128(v + 2);
        _mm_storeu_si128(v, _mm_or_si128(_mm_shuffle_epi8(a, a0), _mm_shuffle_epi8(b, b0)));
        _mm_storeu_si128(v + 1, _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, a1), _mm_shuffle_epi8(b, b1)),
                                             _mm_shuffle_epi8(c, c1)));
        _mm_storeu_si128(v + 2, _mm_or_si128(_mm_shuffle_epi8(b, b2), _mm_shuffle_epi8(c, c2)));
    }
    swapRedBlue(p, pixels);
}
#endif

// Converts count rows of stride bytes: colours to red-green-blue, padding to zero bytes.
void convertRows(unsigned char* rows, size_t count, int width, size_t stride)
{
#ifdef LITSCENE_BMP_SSSE3
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
#endif
    const size_t pixelBytes = 3 * size_t(width);
    for (unsigned char* row = rows; count > 0; --count, row += stride) {
#ifdef LITSCENE_BMP_SSSE3
        if (ssse3) swapRedBlueSsse3(row, size_t(width));
        else swapRedBlue(row, size_t(width));
#else
        swapRedBlue(row, size_t(width));
#endif
        for (size_t k = pixelBytes; k < stride; ++k) row[k] = 0;
    }
}

} // namespace

BmpImage::~BmpImage() { Reset(); }

void BmpImage::Reset()
{
    delete[] pixels;
    pixels = nullptr;
    width = height = 0;
}

bool BmpImage::LoadFromFile(const char* fileName) { return LoadFromFile(fileName, 0); }

bool BmpImage::LoadFromFile(const char* fileName, int maxSide)
{
    Reset();
    status = Ok;
    std::string shownName;  // empty, allocating nothing, on the desktop
    const char* const shown = displayName(fileName, shownName);

    int64_t fileSize = 0;
    FILE* file = openRegularFile(fileName, &fileSize);
    if (!file) {
        DiagnosticSink::WriteParts({"Unable to open file: ", shown, "\n"});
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
    // Everything the headers say is checked before the file is read any further, and the
    // rest of the headers is skipped with a seek: a bad or huge file costs a few bytes read.
    const int64_t pixelStart = int64_t(pixelOffset) > bytesRead ? int64_t(pixelOffset) : bytesRead;
    const bool valid = !ended && header[0] == 'B' && header[1] == 'M' && fileWidth > 0 &&
                       fileWidth <= maxDimension && fileHeight > 0 && fileHeight <= maxDimension &&
                       bitsPerPixel == 24 && compression == 0 && pixelStart <= fileSize &&
                       fseeko(file, off_t(pixelStart), SEEK_SET) == 0;
    if (!valid) {
        DiagnosticSink::WriteParts({"Not a valid 24-bit, BI_RGB, bitmap file: ", shown, ".\n"});
        fclose(file);
        status = NotValid;
        return false;
    }

    if (maxSide > 0 && (fileWidth > maxSide || fileHeight > maxSide)) {
        char limit[16];  // the number alone, formatted without allocating
        std::snprintf(limit, sizeof limit, "%d", maxSide);
        DiagnosticSink::WriteParts(
            {"Bitmap file larger than the texture size limit of ", limit, " pixels: ", shown, ".\n"});
        fclose(file);
        status = TooLarge;
        return false;
    }

    // File rows and buffer rows have the same padded stride. A file too short for the rows its
    // header announces is refused before anything is allocated.
    const size_t stride = RowStride(fileWidth);
    const uint64_t imageBytes = uint64_t(fileHeight) * stride;
    if (fileSize - pixelStart < int64_t(imageBytes)) {
        DiagnosticSink::WriteParts({"Premature end of file: ", shown, ".\n"});
        fclose(file);
        status = PrematureEnd;
        return false;
    }

    unsigned char* buffer = nullptr;
    if (imageBytes <= SIZE_MAX) buffer = new (std::nothrow) unsigned char[size_t(imageBytes)];
    if (!buffer) {
        DiagnosticSink::WriteParts({"Out of memory for bitmap file: ", shown, ".\n"});
        fclose(file);
        status = OutOfMemory;
        return false;
    }

    // File rows have the buffer's layout: read whole bands of rows into place, then convert.
    const size_t bandRows = stride < bandBytes ? bandBytes / stride : 1;
    for (size_t y = 0; y < size_t(fileHeight); y += bandRows) {
        const size_t rows = size_t(fileHeight) - y < bandRows ? size_t(fileHeight) - y : bandRows;
        unsigned char* band = buffer + y * stride;
        if (fread(band, 1, rows * stride, file) != rows * stride) {
            DiagnosticSink::WriteParts({"Premature end of file: ", shown, ".\n"});
            delete[] buffer;
            fclose(file);
            status = PrematureEnd;
            return false;
        }
        convertRows(band, rows, fileWidth, stride);
    }
    fclose(file);

    pixels = buffer;
    width = fileWidth;
    height = fileHeight;
    status = Ok;
    return true;
}
