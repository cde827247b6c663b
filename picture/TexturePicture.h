// TexturePicture: a texture's picture read from a BMP, PNG or JPEG file, and where it is found.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "image/BmpImage.h"

// An RGB picture in the layout the texture upload reads: rows bottom-up, 3 bytes a pixel,
// each row padded with zero bytes to a multiple of 4 (BmpImage::RowStride). Empty (0 x 0, no
// pixels) when the file was refused; message then says why, as printed on standard error.
class TexturePicture {
public:
    int width = 0;
    int height = 0;
    std::string message;

    const unsigned char* Pixels() const { return bmp ? bmp->GetPixels() : decoded.get(); }
    bool Loaded() const { return Pixels() != nullptr; }

private:
    friend TexturePicture loadTexturePicture(const std::string& path, int maxSide);
// The same for a PNG or JPEG picture already in memory (one a model file holds itself), with
// the same checks and messages; name stands for the file in them.
TexturePicture decodeTexturePicture(const unsigned char* data, size_t size, const std::string& name, int maxSide);
    friend TexturePicture decodeTexturePicture(const unsigned char* data, size_t size, const std::string& name,
                                               int maxSide);
    static TexturePicture Decode(const unsigned char* data, size_t size, const std::string& path, int maxSide,
                                 std::unique_ptr<unsigned char[]>* owned);
    std::unique_ptr<BmpImage> bmp;              // a BMP file, read by BmpImage
    std::unique_ptr<unsigned char[]> decoded;  // a PNG or JPEG file, decoded by stb_image
};

// Largest PNG or JPEG file read, in bytes; a larger one is refused before it is read.
constexpr long long maxPictureFileBytes = 256LL << 20;

// Reads path: a name ending in ".bmp" (any case) with the BMP reader, with its messages;
// anything else as PNG or JPEG (8 bits a channel: grey, grey and alpha, RGB, RGBA; alpha is
// dropped). The file (at most maxPictureFileBytes) is read into memory, and a picture wider or
// higher than maxSide (when maxSide > 0) is refused from its header, before any pixel is
// decoded; so are 16-bit pictures, PNG files with chunks longer than the file and JPEG files
// whose Huffman tables would overrun the decoder's. Special files (FIFOs, devices,
// folders) are refused as missing ones are, before a byte is read. A refusal prints one line
// on standard error and leaves the picture empty; path is printed with "%s", never as a format.
TexturePicture loadTexturePicture(const std::string& path, int maxSide);
// The same for a PNG or JPEG picture already in memory (one a model file holds itself), with
// the same checks and messages; name stands for the file in them.
TexturePicture decodeTexturePicture(const unsigned char* data, size_t size, const std::string& name, int maxSide);

// The names a texture may have, in the order each place is searched: "X.bmp" gives
// "X.bmp", "X.png", "X.jpg", "X.jpeg".
std::vector<std::string> texturePictureNames(const std::string& bmpName);

// Where the texture bmpName is read from: in each place that findDataFile searches, in its
// order, the first of texturePictureNames(bmpName) that exists; bmpName itself when there is
// none, so that the BMP reader reports it missing under its own name. exePath as for
// dataFolders.
std::string findTexturePicture(const std::string& bmpName, const std::string& exePath);
// The same for the running program.
std::string findTexturePicture(const std::string& bmpName);
