// Why stb_image refused a PNG or JPEG file, in words a learner can act on.
#pragma once

#include <string>

enum class PictureFormat { Png, Jpeg, Other };

// The format a file's first bytes name: the PNG signature, the JPEG start-of-image marker.
PictureFormat pictureFormatOf(const unsigned char* data, size_t length);

// stb_image's failure string for a file of that format, in plain words. A JPEG that stb calls
// "unknown marker" is named by its frame marker when that is one stb does not read
// (arithmetic-coded, lossless, hierarchical), so data is the whole file. A reason not in the
// table keeps stb's word, quoted and escaped; no reason at all is said as such, never empty.
std::string pictureReason(PictureFormat format, const char* stbReason, const unsigned char* data,
                          size_t length);
