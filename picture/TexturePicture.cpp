// loadTexturePicture: BMP files through BmpImage, PNG and JPEG files through stb_image.
#include "picture/TexturePicture.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "data/DataFiles.h"
#include "data/RegularFile.h"

// stb_image's decoder, compiled into this file alone (every function static), PNG and JPEG
// only: no other format reaches its code.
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
    case BmpImage::CannotOpen: return "Unable to open file: " + path;
    case BmpImage::NotValid: return "Not a valid 24-bit, BI_RGB, bitmap file: " + path + ".";
    case BmpImage::PrematureEnd: return "Premature end of file: " + path + ".";
    case BmpImage::OutOfMemory: return "Out of memory for bitmap file: " + path + ".";
    case BmpImage::TooLarge:
        return "Bitmap file larger than the texture size limit of " + std::to_string(maxSide) +
               " pixels: " + path + ".";
    default: return {};
    }
}

// Prints the refusal of a PNG or JPEG file and keeps its text in the picture.
void refuse(TexturePicture& picture, const std::string& path, const std::string& reason)
{
    picture.message = "Unable to read picture " + path + ": " + reason + ".";
    fprintf(stderr, "%s\n", picture.message.c_str());
}

// stbi_info tries each format in turn and then says only "unknown image type". For a file
// that starts like a PNG or a JPEG, this asks that format's own header reader for its reason
// ("too large", "bad IHDR len", ...). The file position is kept.
const char* headerFailure(FILE* file)
{
    const char* reason = stbi_failure_reason();
    const off_t start = ftello(file);
    stbi__context context;
    int x = 0, y = 0, n = 0;
    stbi__start_file(&context, file);
    if (stbi__png_test(&context)) {
        if (!stbi__png_info(&context, &x, &y, &n)) reason = stbi_failure_reason();
    } else if (stbi__jpeg_test(&context)) {
        if (!stbi__jpeg_info(&context, &x, &y, &n)) reason = stbi_failure_reason();
    }
    fseeko(file, start, SEEK_SET);
    return reason;
}

struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};

} // namespace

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
        picture.message = "Unable to open file: " + path;
        fprintf(stderr, "%s\n", picture.message.c_str());
        return picture;
    }

    // The header alone first: size, channels and bit depth decide before any pixel is read.
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_file(file.get(), &width, &height, &channels)) {
        refuse(picture, path, headerFailure(file.get()));
        return picture;
    }
    if (stbi_is_16_bit_from_file(file.get())) {
        refuse(picture, path, "16 bits a channel, only 8 are read");
        return picture;
    }
    if (maxSide > 0 && (width > maxSide || height > maxSide)) {
        refuse(picture, path, std::to_string(width) + " x " + std::to_string(height) +
                                  " pixels, larger than the texture size limit of " +
                                  std::to_string(maxSide));
        return picture;
    }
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
    if (fseeko(file.get(), 0, SEEK_SET) != 0 ||
        fread(bytes.get(), 1, size_t(fileSize), file.get()) != size_t(fileSize)) {
        refuse(picture, path, "the file could not be read to its end");
        return picture;
    }
    file.reset();

    // Decoded to packed RGB, top row first; alpha is dropped, grey becomes three equal bytes.
    int decodedWidth = 0, decodedHeight = 0, fileChannels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> rgb(
        stbi_load_from_memory(bytes.get(), int(fileSize), &decodedWidth, &decodedHeight,
                              &fileChannels, 3),
        stbi_image_free);
    bytes.reset();
    if (!rgb) {
        refuse(picture, path, stbi_failure_reason());
        return picture;
    }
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
