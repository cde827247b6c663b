// writeBmp: a picture as an uncompressed 24-bit BMP file.
#pragma once

#include "tools/make_textures_picture.h"

#include <string>

// Writes the picture as an uncompressed 24-bit BMP file: 54 bytes of headers, bottom-up rows
// of blue-green-red bytes, each row padded with zeros to a multiple of 4 bytes.
// Returns false (and fills error) when the file cannot be written.
bool writeBmp(const std::string& path, const Picture& picture, std::string& error);
