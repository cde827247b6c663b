// BmpImage, an RGB image read from an uncompressed 24-bit BMP file.
#pragma once

#include <cstddef>

// An RGB image read from an uncompressed 24-bit BMP file. Rows are bottom-up and each row is
// padded with zero bytes to a multiple of 4, the layout glTexImage2D reads by default.
class BmpImage {
public:
    // Result of the last load. OutOfMemory: the pixel buffer could not be allocated.
    // TooLarge: wider or higher than the limit the caller passed.
    enum Status { Ok = 0, CannotOpen = 1, NotValid = 2, PrematureEnd = 4, OutOfMemory = 8, TooLarge = 16 };

    BmpImage() = default;
    ~BmpImage();
    BmpImage(const BmpImage&) = delete;
    BmpImage& operator=(const BmpImage&) = delete;

    // Replaces the image with the file's; on failure prints a message on standard error,
    // leaves the image empty and returns false.
    bool LoadFromFile(const char* fileName);
    // The same, and a valid file wider or higher than maxSide pixels (when maxSide > 0) is
    // refused from its header, before its pixels are read.
    bool LoadFromFile(const char* fileName, int maxSide);
    // Empties the image.
    void Reset();

    const unsigned char* GetPixels() const { return pixels; }
    int GetHeight() const { return height; }
    int GetWidth() const { return width; }
    int GetStatus() const { return status; }
    // Bytes per row: 3 * width rounded up to a multiple of 4.
    static size_t RowStride(int width) { return (3 * static_cast<size_t>(width) + 3) & ~static_cast<size_t>(3); }

private:
    unsigned char* pixels = nullptr;
    int height = 0;
    int width = 0;
    int status = 0;
};
