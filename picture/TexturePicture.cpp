// loadTexturePicture: BMP files through BmpImage, PNG and JPEG files through stb_image.
#include "picture/TexturePicture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "data/DataFiles.h"
#include "data/DisplayName.h"
#include "data/RegularFile.h"
#include "diagnostics/DiagnosticSink.h"
#include "picture/PictureReasons.h"

// stb_image's decoder, compiled into this file alone (every function static), PNG and JPEG
// only: no other format reaches its code. Its memory comes zeroed: a JPEG scan may use a
// Huffman table the file never defined, which the decoder then reads as it was allocated;
// zeroed, such a table decodes nothing but zeros (and the picture is refused or black)
// instead of leading the decoder to indices from old heap contents.
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC(p, size) std::realloc(p, size)
#define STBI_FREE(p) std::free(p)
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>

namespace {

bool endsWithBmp(const std::string& path)
{
    if (path.size() < 4) return false;
    const char* end = path.c_str() + path.size() - 4;
    return end[0] == '.' && (end[1] | 0x20) == 'b' && (end[2] | 0x20) == 'm' && (end[3] | 0x20) == 'p';
}

// The message BmpImage printed for a refused file, for callers that show it elsewhere too.
std::string bmpMessage(const BmpImage& image, const std::string& path, int maxSide)
{
    switch (image.GetStatus()) {
    case BmpImage::CannotOpen: return "Unable to open file: " + displayName(path);
    case BmpImage::NotValid: return "Not a valid 24-bit, BI_RGB, bitmap file: " + displayName(path) + ".";
    case BmpImage::PrematureEnd: return "Premature end of file: " + displayName(path) + ".";
    case BmpImage::OutOfMemory: return "Out of memory for bitmap file: " + displayName(path) + ".";
    case BmpImage::TooLarge:
        return "Bitmap file larger than the texture size limit of " + std::to_string(maxSide) +
               " pixels: " + displayName(path) + ".";
    default: return {};
    }
}

// Prints the refusal of a PNG or JPEG file and keeps its text in the picture.
void refuse(TexturePicture& picture, const std::string& path, const std::string& reason)
{
    picture.message = "Unable to read picture " + displayName(path) + ": " + reason + ".";
    DiagnosticSink::WriteLine(picture.message);
}

// stbi_info tries each format in turn and then says only "unknown image type". For a file
// that starts like a PNG or a JPEG, this asks that format's own header reader for its reason
// ("too large", "bad IHDR len", ...).
const char* headerFailure(const unsigned char* data, int length)
{
    const char* reason = stbi_failure_reason();
    stbi__context context;
    int x = 0, y = 0, n = 0;
    stbi__start_mem(&context, data, length);
    if (stbi__png_test(&context)) {
        if (!stbi__png_info(&context, &x, &y, &n)) reason = stbi_failure_reason();
    } else if (stbi__jpeg_test(&context)) {
        if (!stbi__jpeg_info(&context, &x, &y, &n)) reason = stbi_failure_reason();
    }
    return reason;
}

// Whether every Huffman table (DHT segment) of a JPEG file holds at most 256 codes. The
// stb_image of Debian 12 does not check this and writes past its tables otherwise, so such a
// file is refused before it reaches the decoder. Every FF C4 byte pair is taken for a DHT
// marker: the decoder may reach one anywhere (a segment length it reads differently, the
// markers between the scans of a progressive file), and in a sound file the pair occurs
// nowhere else but inside other segments, whose tables are sound too.
bool jpegTablesFit(const unsigned char* p, size_t n)
{
    // The start-of-image marker, after any number of fill bytes, as the decoder reads it.
    size_t start = 0;
    while (start < n && p[start] == 0xFF) ++start;
    if (start == 0 || start == n || p[start] != 0xD8) return true;  // not a JPEG
    for (size_t i = start + 1; i + 3 < n; ++i) {
        if (p[i] != 0xFF || p[i + 1] != 0xC4) continue;
        const size_t end = i + 2 + (size_t(p[i + 2]) << 8 | p[i + 3]);
        for (size_t at = i + 4; at < end && at < n;) {
            size_t codes = 0;
            for (size_t k = 1; k <= 16 && at + k < n; ++k) codes += p[at + k];
            if (codes > 256) return false;
            at += 17 + codes;
        }
    }
    return true;
}

// The stb_image reason for a PNG file whose chunks the decoder must not see, or null:
// - a chunk longer than the file: the decoder reserves what a pixel-data chunk announces
//   before it reads it, so a short file that announces gigabytes would cost gigabytes;
// - an empty pixel-data chunk (IDAT) before any pixel data: the decoder copies its zero
//   bytes to a buffer it has not yet made (a null pointer).
const char* pngChunksFault(const unsigned char* p, size_t n)
{
    bool pixelData = false;
    for (size_t at = 8; at + 8 <= n;) {
        const size_t length = size_t(p[at]) << 24 | size_t(p[at + 1]) << 16 | size_t(p[at + 2]) << 8 | p[at + 3];
        if (length > n - at - 8) return "outofdata";
        const unsigned char* type = p + at + 4;
        if (std::memcmp(type, "IEND", 4) == 0) break;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            if (length == 0 && !pixelData) return "empty IDAT";
            pixelData = pixelData || length > 0;
        }
        at += 12 + length;
    }
    return nullptr;
}

// Whether every scan of a JPEG file, and every restart interval within it, holds at least one
// byte of coded pixels, as every sound file does (each codes at least one block). The decoder
// reads a scan bit by bit and stops at the next marker; in an empty one it takes more bits
// than it has and then shifts by 32 bits or more, which C++ leaves undefined. Segments are
// followed by their lengths and stray bytes between them skipped, as the decoder does.
bool jpegScansHoldData(const unsigned char* p, size_t n)
{
    size_t at = 0;
    while (at < n && p[at] == 0xFF) ++at;
    ++at;  // past the start-of-image marker
    while (at + 1 < n) {
        // Bytes between segments are skipped up to the next marker, as the decoder skips them.
        while (at < n && p[at] != 0xFF) ++at;
        while (at < n && p[at] == 0xFF) ++at;
        if (at + 2 >= n) return true;
        const unsigned char marker = p[at];
        if (marker == 0xD9) return true;
        if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) {
            ++at;
            continue;
        }
        at += 1 + (size_t(p[at + 1]) << 8 | p[at + 2]);
        if (marker != 0xDA) continue;
        // The coded bytes up to the marker that ends the scan; FF 00 is a coded FF byte, and
        // a restart marker starts a new interval.
        size_t coded = 0;
        while (at < n) {
            if (p[at] != 0xFF) {
                ++coded;
                ++at;
                continue;
            }
            size_t next = at;
            while (next < n && p[next] == 0xFF) ++next;
            if (next < n && p[next] == 0x00) {
                ++coded;
                at = next + 1;
                continue;
            }
            if (coded == 0) return false;
            if (next < n && p[next] >= 0xD0 && p[next] <= 0xD7) {
                coded = 0;
                at = next + 1;
                continue;
            }
            at = next - 1;  // the scan's end: at its marker's last FF
            break;
        }
        if (at >= n) return coded > 0;
    }
    return true;
}

} // namespace

// The checks and the decoding of a PNG or JPEG picture in memory; owned, when given, holds
// the bytes and is released as soon as the pixels are decoded.
TexturePicture TexturePicture::Decode(const unsigned char* data, size_t size, const std::string& path, int maxSide,
                                      std::unique_ptr<unsigned char[]>* owned)
{
    TexturePicture picture;
    const int length = int(size);
    const PictureFormat format = pictureFormatOf(data, size);
    // The faults the decoder does not catch itself are refused before it sees the file, with
    // the reason it gives for their kind.
    const char* fault = nullptr;
    if (format == PictureFormat::Jpeg && !jpegTablesFit(data, size)) fault = "bad DHT header";
    else if (format == PictureFormat::Jpeg && !jpegScansHoldData(data, size)) fault = "empty scan";
    if (format == PictureFormat::Png) fault = pngChunksFault(data, size);
    if (fault) {
        refuse(picture, path, pictureReason(format, fault, data, size));
        return picture;
    }
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        refuse(picture, path, pictureReason(format, headerFailure(data, length), data, size));
        return picture;
    }
    if (stbi_is_16_bit_from_memory(data, length)) {
        refuse(picture, path, "16 bits a channel, only 8 are read");
        return picture;
    }
    if (maxSide > 0 && (width > maxSide || height > maxSide)) {
        refuse(picture, path, std::to_string(width) + " x " + std::to_string(height) +
                                  " pixels, larger than the texture size limit of " +
                                  std::to_string(maxSide));
        return picture;
    }

    // Decoded to packed RGB, top row first; alpha is dropped, grey becomes three equal bytes.
    int decodedWidth = 0, decodedHeight = 0, fileChannels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> rgb(
        stbi_load_from_memory(data, length, &decodedWidth, &decodedHeight,
                              &fileChannels, 3),
        stbi_image_free);
    if (!rgb) {
        refuse(picture, path, pictureReason(format, stbi_failure_reason(), data, size));
        return picture;
    }
    if (owned) owned->reset();  // the encoded bytes are not needed past here
    if (decodedWidth != width || decodedHeight != height) {
        refuse(picture, path, "its size changed while it was read");
        return picture;
    }

    // Bottom row first, each row padded to 4 bytes: the layout of BmpImage.
    const size_t stride = BmpImage::RowStride(width);
    const size_t rowBytes = 3 * size_t(width);
    picture.decoded.reset(new (std::nothrow) unsigned char[stride * size_t(height)]);
    if (!picture.decoded) {
        refuse(picture, path, "out of memory");
        return picture;
    }
    for (int y = 0; y < height; ++y) {
        unsigned char* row = picture.decoded.get() + size_t(height - 1 - y) * stride;
        std::memcpy(row, rgb.get() + size_t(y) * rowBytes, rowBytes);
        std::memset(row + rowBytes, 0, stride - rowBytes);
    }
    picture.width = width;
    picture.height = height;
    return picture;
}

TexturePicture loadTexturePicture(const std::string& path, int maxSide)
{
    TexturePicture picture;
    if (endsWithBmp(path)) {
        picture.bmp.reset(new BmpImage);
        if (picture.bmp->LoadFromFile(path.c_str(), maxSide)) {
            picture.width = picture.bmp->GetWidth();
            picture.height = picture.bmp->GetHeight();
        } else {
            picture.message = bmpMessage(*picture.bmp, path, maxSide);
            picture.bmp.reset();
        }
        return picture;
    }

    int64_t fileSize = 0;
    std::unique_ptr<FILE, FileCloser> file(openRegularFile(path.c_str(), &fileSize));
    if (!file) {
        picture.message = "Unable to open file: " + displayName(path);
        DiagnosticSink::WriteLine(picture.message);
        return picture;
    }

    // The whole file in memory (up to a limit), then its header alone: size, channels and
    // bit depth decide before any pixel is decoded.
    if (fileSize > maxPictureFileBytes) {
        refuse(picture, path, "the file is larger than " +
                                  std::to_string(maxPictureFileBytes >> 20) + " MB");
        return picture;
    }
    std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[size_t(fileSize) + 1]);
    if (!bytes) {
        refuse(picture, path, "out of memory");
        return picture;
    }
    if (fread(bytes.get(), 1, size_t(fileSize), file.get()) != size_t(fileSize)) {
        refuse(picture, path, "the file could not be read to its end");
        return picture;
    }
    file.reset();
    return TexturePicture::Decode(bytes.get(), size_t(fileSize), path, maxSide, &bytes);
}

TexturePicture decodeTexturePicture(const unsigned char* data, size_t size, const std::string& name, int maxSide)
{
    if (size > size_t(maxPictureFileBytes)) {
        TexturePicture picture;
        refuse(picture, name, "the picture is larger than " + std::to_string(maxPictureFileBytes >> 20) + " MB");
        return picture;
    }
    return TexturePicture::Decode(data, size, name, maxSide, nullptr);
}

std::vector<std::string> texturePictureNames(const std::string& bmpName)
{
    std::string base = bmpName;
    if (endsWithBmp(base)) base.resize(base.size() - 4);
    return {base + ".bmp", base + ".png", base + ".jpg", base + ".jpeg"};
}

std::string findTexturePicture(const std::string& bmpName, const std::string& exePath)
{
    return findDataFileAmong(texturePictureNames(bmpName), exePath);
}

std::string findTexturePicture(const std::string& bmpName)
{
    return findTexturePicture(bmpName, runningProgramPath());
}
