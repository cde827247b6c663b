// pictureReason: a table from stb_image's failure strings to plain words.
#include "picture/PictureReasons.h"

#include <cstring>

#include "data/PrintableText.h"

namespace {

// Each failure string a real PNG or JPEG file can give, per format (stb uses some for both).
struct Reason {
    // Other stands for either format here, not for an unrecognised file: such an entry matches
    // whatever format is asked for.
    PictureFormat format;
    // Compared whole and with case, so it must be spelled exactly as the decoder spells it.
    const char* stb;
    // Without a closing full stop, since refuse in TexturePicture.cpp adds one.
    const char* words;
};

// Sentences shared by several entries below: the decoder tells these faults apart, but the reader
// is told the same for each.
const char* const damagedPngData = "damaged PNG file: its compressed pixel data is broken";
const char* const damagedPngPalette = "damaged PNG file: its palette or transparency chunk (PLTE, tRNS) is broken";
const char* const damagedPngHeader = "damaged PNG file: its header chunk (IHDR) is broken";
const char* const damagedJpegData = "damaged JPEG file: its compressed pixel data is broken";
const char* const damagedJpegFrame = "damaged JPEG file: its frame header (SOF) is broken";
const char* const damagedJpegScan = "damaged JPEG file: a scan header (SOS) is broken";
const char* const tooLarge = "the picture is too large to decode";
const char* const cutShort = "the file is cut short";

// Searched from the top, and the first match wins. The format is part of the key because a string
// can occur in both: "bad huffman code" means broken pixel data in a PNG and in a JPEG, with
// different words. Some strings also come from the checks in TexturePicture.cpp ("outofdata",
// "empty IDAT", "bad DHT header", "empty scan"), so their spelling here and there must stay the
// same.
const Reason reasons[] = {
    // Either format.
    {PictureFormat::Other, "unknown image type", "not a PNG or JPEG file (a BMP file is read when its name ends in .bmp)"},
    {PictureFormat::Other, "outofmem", "out of memory"},
    {PictureFormat::Other, "too large", tooLarge},
    // PNG.
    {PictureFormat::Png, "bad png sig", "not a PNG file"},
    {PictureFormat::Png, "first not IHDR", "damaged PNG file: it does not start with its header chunk (IHDR)"},
    {PictureFormat::Png, "multiple IHDR", "damaged PNG file: it has more than one header chunk (IHDR)"},
    {PictureFormat::Png, "bad IHDR len", damagedPngHeader},
    {PictureFormat::Png, "0-pixel image", "the picture is 0 pixels wide or high"},
    {PictureFormat::Png, "1/2/4/8/16-bit only", "damaged PNG file: its bit depth is not 1, 2, 4, 8 or 16"},
    {PictureFormat::Png, "bad ctype", "damaged PNG file: its colour type is not one PNG has (grey, RGB, palette, grey and alpha, RGBA)"},
    {PictureFormat::Png, "bad comp method", damagedPngHeader},
    {PictureFormat::Png, "bad filter method", damagedPngHeader},
    {PictureFormat::Png, "bad interlace method", damagedPngHeader},
    {PictureFormat::Png, "invalid PLTE", damagedPngPalette},
    {PictureFormat::Png, "no PLTE", "damaged PNG file: a palette picture without its palette (PLTE)"},
    {PictureFormat::Png, "tRNS after IDAT", damagedPngPalette},
    {PictureFormat::Png, "tRNS before PLTE", damagedPngPalette},
    {PictureFormat::Png, "bad tRNS len", damagedPngPalette},
    {PictureFormat::Png, "tRNS with alpha", damagedPngPalette},
    {PictureFormat::Png, "empty IDAT", "damaged PNG file: an empty pixel-data chunk (IDAT) comes before its pixel data"},
    {PictureFormat::Png, "no IDAT", "damaged PNG file: it has no pixel data (IDAT)"},
    {PictureFormat::Png, "outofdata", cutShort},
    {PictureFormat::Png, "read past buffer", cutShort},
    {PictureFormat::Png, "not enough pixels", "the file is cut short: it holds fewer pixels than its header says"},
    {PictureFormat::Png, "bad zlib header", damagedPngData},
    {PictureFormat::Png, "no preset dict", damagedPngData},
    {PictureFormat::Png, "bad compression", damagedPngData},
    {PictureFormat::Png, "bad codelengths", damagedPngData},
    {PictureFormat::Png, "bad huffman code", damagedPngData},
    {PictureFormat::Png, "bad dist", damagedPngData},
    {PictureFormat::Png, "zlib corrupt", damagedPngData},
    {PictureFormat::Png, "output buffer limit", damagedPngData},
    {PictureFormat::Png, "bad sizes", damagedPngData},
    {PictureFormat::Png, "invalid filter", damagedPngData},
    {PictureFormat::Png, "invalid width", damagedPngData},
    // JPEG.
    {PictureFormat::Jpeg, "no SOI", "not a JPEG file"},
    {PictureFormat::Jpeg, "only 8-bit", "12-bit JPEG: only 8-bit JPEG files are read"},
    {PictureFormat::Jpeg, "no header height", "JPEG file that gives its height after its pixels (DNL), which is not read: save it again"},
    {PictureFormat::Jpeg, "0 width", "the picture is 0 pixels wide"},
    {PictureFormat::Jpeg, "bad SOF len", damagedJpegFrame},
    {PictureFormat::Jpeg, "bad component count", "JPEG file with a number of colour components other than 1, 3 or 4, which is not read"},
    {PictureFormat::Jpeg, "bad H", damagedJpegFrame},
    {PictureFormat::Jpeg, "bad V", damagedJpegFrame},
    {PictureFormat::Jpeg, "bad TQ", damagedJpegFrame},
    {PictureFormat::Jpeg, "no SOF", "damaged JPEG file: it has no frame header (SOF)"},
    {PictureFormat::Jpeg, "expected marker", "damaged JPEG file: its segments are out of order"},
    {PictureFormat::Jpeg, "bad DQT type", "damaged JPEG file: a quantization table (DQT) is broken"},
    {PictureFormat::Jpeg, "bad DQT table", "damaged JPEG file: a quantization table (DQT) is broken"},
    {PictureFormat::Jpeg, "bad DHT header", "damaged JPEG file: a Huffman table (DHT) is broken"},
    {PictureFormat::Jpeg, "bad code lengths", "damaged JPEG file: a Huffman table (DHT) is broken"},
    {PictureFormat::Jpeg, "bad DRI len", "damaged JPEG file: its restart interval (DRI) is broken"},
    {PictureFormat::Jpeg, "bad COM len", "damaged JPEG file: a comment segment (COM) is broken"},
    {PictureFormat::Jpeg, "bad APP len", "damaged JPEG file: an application segment (APPn) is broken"},
    {PictureFormat::Jpeg, "bad DNL len", "damaged JPEG file: its height segment (DNL) is broken"},
    {PictureFormat::Jpeg, "bad DNL height", "damaged JPEG file: its height segment (DNL) is broken"},
    {PictureFormat::Jpeg, "bad SOS len", damagedJpegScan},
    {PictureFormat::Jpeg, "bad SOS component count", damagedJpegScan},
    {PictureFormat::Jpeg, "bad SOS", damagedJpegScan},
    {PictureFormat::Jpeg, "bad DC huff", damagedJpegScan},
    {PictureFormat::Jpeg, "bad AC huff", damagedJpegScan},
    {PictureFormat::Jpeg, "can't merge dc and ac", "damaged progressive JPEG file: a scan mixes DC and AC coefficients"},
    {PictureFormat::Jpeg, "bad huffman code", damagedJpegData},
    {PictureFormat::Jpeg, "empty scan", "damaged JPEG file: a scan holds no pixel data"},
};

// The first frame marker (SOFn) of a JPEG file, 0 when there is none: the segments are
// followed by their lengths from the start-of-image marker on.
int jpegFrameMarker(const unsigned char* p, size_t n)
{
    // Past the first two bytes, FF D8 in a file that starts with a plain start-of-image marker.
    size_t at = 2;
    while (at + 1 < n) {
        // Each pass must begin on an FF. Anything else means that the lengths led astray, and the
        // search gives up without guessing.
        if (p[at] != 0xFF) return 0;
        while (at < n && p[at] == 0xFF) ++at;  // fill bytes
        // The marker and the two length bytes after it must be within the file; this keeps the
        // reads further down in range.
        if (at + 2 >= n) return 0;
        const int marker = p[at];
        // C0 to CF are the frame markers except for three: C4 defines Huffman tables, C8 is
        // reserved and CC sets arithmetic-coding conditions.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return marker;
        // These markers stand alone, with no length after them: reading one would take the next
        // marker's bytes for a size.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return 0;  // pixels or the end before any frame
        // The length is big-endian and counts its own two bytes but not the marker, hence the 1.
        // With FF E0 00 10 at offset 2, at is 3 and the next segment starts at 3 + 1 + 16 = 20.
        // Even a length of 0 moves on by one byte, so the loop ends for any input.
        at += 1 + (size_t(p[at + 1]) << 8 | p[at + 2]);
    }
    return 0;
}

// "unknown marker": the frame kinds of JPEG that stb_image does not decode, by their marker.
std::string unknownMarker(const unsigned char* p, size_t n)
{
    // The tests below rely on their order and on what jpegFrameMarker leaves out: from C9 up only
    // arithmetic-coded frames remain, CC being excluded there. C0 to C2, the kinds stb_image
    // decodes, and 0 for no frame fall through to the last line, since the unknown marker is then
    // not the frame's.
    const int frame = jpegFrameMarker(p, n);
    const char* const resave = ", which is not read: save it as a baseline or progressive JPEG";
    if (frame >= 0xC9) return std::string("arithmetic-coded JPEG") + resave;
    if (frame == 0xC3) return std::string("lossless JPEG") + resave;
    if (frame >= 0xC5 && frame <= 0xC7) return std::string("hierarchical JPEG") + resave;
    return "damaged JPEG file: it holds a segment that is not JPEG's";
}

}  // namespace

// Looks at the first bytes only, never at the file's name, and an empty file is Other without a
// byte being read.
PictureFormat pictureFormatOf(const unsigned char* data, size_t length)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length is tested first, so that a file shorter than the signature is not read past its
    // end.
    if (length >= 8 && std::memcmp(data, signature, 8) == 0) return PictureFormat::Png;
    // The start-of-image marker, after any number of fill bytes, as the decoder reads it.
    size_t start = 0;
    while (start < length && data[start] == 0xFF) ++start;
    // At least one FF must come before the D8: FF D8 gives start 1 and FF FF D8 gives start 2,
    // both JPEG. A file of nothing but FF bytes ends with start equal to length and is Other.
    if (start > 0 && start < length && data[start] == 0xD8) return PictureFormat::Jpeg;
    return PictureFormat::Other;
}

// The special cases come first, then the table, then the decoder's own word. The bytes in data are
// read only for a JPEG's "unknown marker", so they must still be in memory when this is called.
std::string pictureReason(PictureFormat format, const char* stbReason, const unsigned char* data,
                          size_t length)
{
    // Ahead of all the string comparisons, which must not be given a null pointer.
    if (!stbReason || !*stbReason) return "the decoder gave no reason";
    if (format == PictureFormat::Jpeg && std::strcmp(stbReason, "unknown marker") == 0)
        return unknownMarker(data, length);
    // "XXXX PNG chunk not known": a chunk the decoder must understand and does not.
    static const char unknownChunk[] = " PNG chunk not known";
    // The reason begins with the chunk's four-letter name, which varies, so the table cannot hold
    // it. Only a text of exactly 4 + 20 = 24 characters is compared from its fifth on, and the
    // length test comes first so that stbReason + 4 lies within the string. The name is taken from
    // the file and may hold any bytes, hence printableText.
    const size_t reasonLength = std::strlen(stbReason);
    if (format == PictureFormat::Png && reasonLength == 4 + sizeof unknownChunk - 1 &&
        std::strcmp(stbReason + 4, unknownChunk) == 0)
        return "PNG file with a chunk \"" + printableText(std::string(stbReason, 4)) +
               "\" that must be understood and is not: the file is damaged or made for other programs";
    // The format given is the one the first bytes name. For a file that is neither, only the
    // entries marked Other can match.
    for (const Reason& r : reasons)
        if ((r.format == format || r.format == PictureFormat::Other) && std::strcmp(r.stb, stbReason) == 0)
            return r.words;
    // A string the table does not know, from another release of the decoder for instance, is still
    // shown and not swallowed.
    return "\"" + printableText(stbReason) + "\"";
}
