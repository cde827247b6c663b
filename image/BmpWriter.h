// Writes uncompressed 24-bit BMP files, the kind BmpImage reads.
#pragma once

#include <cstdio>

// Writes a BMP file of width x height pixels to an open file: 54 bytes of headers, then the
// pixels as given, bottom-up rows of blue, green, red bytes, each row padded to a multiple of
// 4 bytes (BmpImage::RowStride), which is what glReadPixels gives for GL_BGR with the default
// pack alignment. False when a size is not positive, the file would pass 4 GB, or a write
// fails (errno then tells why).
bool WriteBmp24(std::FILE* file, int width, int height, const unsigned char* bgrRows);
