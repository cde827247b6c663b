// loadTexturePicture on a table of files (each PNG colour type, JPEG, BMP, and every kind of
// refusal) with exact messages and pixels, and findTexturePicture's search order.
#include "picture/TexturePicture.h"
#include "picture/PictureReasons.h"
#include "tests/image/BmpFixture.h"
#include "tests/picture/JpegFixtures.h"
#include "tests/picture/PngFixture.h"
#include "tests/shaders/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using png_fixture::makePng;

namespace {

using Bytes = std::vector<unsigned char>;

template <size_t n> std::string fileOf(const unsigned char (&bytes)[n])
{
    return std::string(reinterpret_cast<const char*>(bytes), n);
}

std::string textOf(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

struct PictureCase {
    const char* label;
    const char* file;     // name in the test's folder
    std::string bytes;    // its contents; fifo makes it a FIFO instead, missing leaves it out
    int maxSide;
    // Expected: the message ("P" stands for the path), and when loaded the size and the
    // buffer, bottom row first, rows padded to 4 bytes.
    std::string message;
    int width = 0, height = 0;
    Bytes pixels = {};
    int tolerance = 0;
    bool fifo = false;
    bool missing = false;
};

std::vector<PictureCase> pictureCases()
{
    // A 1 x 1 header that claims 100000 x 100000 pixels.
    const std::string huge = makePng(1, 1, 2, 8, {9, 9, 9}, 100000, 100000);
    // Colour type 5, which PNG does not have.
    std::string badIhdr = makePng(1, 1, 0, 8, {5});
    badIhdr[25] = 5;
    std::string longChunk = makePng(2, 2, 0, 8, {1, 2, 3, 4});
    const size_t idat = longChunk.find("IDAT") - 4;
    longChunk[idat] = '\x7f';  // 2 GB
    // The first Huffman table of a good JPEG with its first count raised to 255 (16 codes
    // of length 1 and more: 271 in all).
    std::string bigTable = fileOf(greyJpeg8x8);
    bigTable[bigTable.find("\xff\xc4") + 5] = '\xff';
    // A 4 x 4 RGB picture whose file ends inside its pixels.
    const std::string whole = makePng(4, 4, 2, 8, Bytes(48, 77));
    const std::string cut = whole.substr(0, whole.size() - 40);
    // The zlib header of the pixels damaged: the header is fine, the pixels are not.
    std::string damaged = makePng(2, 2, 0, 8, {1, 2, 3, 4});
    damaged[damaged.find("IDAT") + 4] = '\x11';
    // A pixel-data chunk of no bytes before the pixel data (a null copy in the decoder).
    const std::string good = makePng(1, 1, 0, 8, {5});
    const size_t pixels = good.find("IDAT") - 4;
    std::string emptyIdat = good.substr(0, pixels);
    png_fixture::chunk(emptyIdat, "IDAT", "");
    const std::string emptyIdatFirst = emptyIdat + good.substr(pixels);
    png_fixture::chunk(emptyIdat, "IEND", "");
    // An empty pixel-data chunk after the pixel data is sound.
    std::string emptyIdatAfter = good.substr(0, good.find("IEND") - 4);
    png_fixture::chunk(emptyIdatAfter, "IDAT", "");
    png_fixture::chunk(emptyIdatAfter, "IEND", "");
    // A chunk the decoder must understand, whose type is a terminal's clear-screen sequence.
    std::string escapeChunk = good.substr(0, pixels);
    png_fixture::chunk(escapeChunk, "\x1b[2J", "");
    escapeChunk += good.substr(pixels);
    // JPEG kinds stb_image does not decode: the frame marker or the sample precision changed.
    std::string arithmetic = fileOf(greyJpeg8x8), lossless = arithmetic, twelveBit = arithmetic;
    const size_t frame = arithmetic.find("\xff\xc0") + 1;
    arithmetic[frame] = '\xc9';
    lossless[frame] = '\xc3';
    twelveBit[frame + 3] = 12;
    // The decoder skips stray bytes between segments; so does the check of its scans.
    std::string strayByte = fileOf(emptyScanJpeg);
    strayByte.insert(20, 1, '\xb5');
    return {
        // Grey: each value becomes three equal bytes; the top row of the file is the last row.
        {"grey_png", "g.png", makePng(2, 2, 0, 8, {10, 20, 30, 40}), 0, "", 2, 2,
         {30, 30, 30, 40, 40, 40, 0, 0, 10, 10, 10, 20, 20, 20, 0, 0}},
        // Grey and alpha: the alpha is dropped, not multiplied in.
        {"grey_alpha_png", "ga.png", makePng(2, 1, 4, 8, {50, 255, 60, 0}), 0, "", 2, 1,
         {50, 50, 50, 60, 60, 60, 0, 0}},
        // RGB, 3 pixels wide: 9 bytes and 3 of padding a row.
        {"rgb_png", "rgb.png",
         makePng(3, 2, 2, 8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19}), 0, "",
         3, 2, {11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0}},
        {"rgba_png", "rgba.png", makePng(1, 2, 6, 8, {100, 110, 120, 0, 130, 140, 150, 255}), 0, "",
         1, 2, {130, 140, 150, 0, 100, 110, 120, 0}},
        // The content decides, not the name: a PNG called .jpeg loads.
        {"png_named_jpeg", "p.jpeg", makePng(1, 1, 0, 8, {5}), 0, "", 1, 1, {5, 5, 5, 0}},
        // JPEG at quality 100: one flat grey block decodes exactly.
        {"grey_jpeg", "g.jpg", fileOf(greyJpeg8x8), 0, "", 8, 8,
         Bytes(8 * 24, 200)},
        // Colour JPEG: the YCbCr round trip moves a channel by at most 2.
        {"rgb_jpeg", "c.jpg", fileOf(colourJpeg8x8), 0, "", 8, 8,
         [] {
             Bytes b;
             for (int i = 0; i < 64; ++i) b.insert(b.end(), {200, 100, 50});
             return b;
         }(),
         2},
        // At the size limit it loads; one pixel over, it is refused from the header.
        {"at_limit", "l.png", makePng(16, 1, 0, 8, Bytes(16, 7)), 16, "", 16, 1, Bytes(48, 7)},
        {"over_limit", "o.png", makePng(17, 1, 0, 8, Bytes(17, 7)), 16,
         "Unable to read picture P: 17 x 1 pixels, larger than the texture size limit of 16."},
        // Refused by stb_image's own header check, before the pixels.
        {"huge_header", "h.png", huge, 16384, "Unable to read picture P: the picture is too large to decode."},
        {"bad_colour_type", "i.png", badIhdr, 0,
         "Unable to read picture P: damaged PNG file: its colour type is not one PNG has (grey, RGB, "
         "palette, grey and alpha, RGBA)."},
        // A pixel-data chunk that announces more bytes than the file has is refused before
        // the decoder reserves them.
        {"chunk_longer_than_file", "k.png", longChunk, 0, "Unable to read picture P: the file is cut short."},
        // A JPEG Huffman table of more than 256 codes.
        {"jpeg_table_overrun", "j.jpg", bigTable, 0,
         "Unable to read picture P: damaged JPEG file: a Huffman table (DHT) is broken."},
        // Files that would reach undefined behaviour in the decoder are refused before it.
        {"empty_idat_first", "z.png", emptyIdatFirst, 0,
         "Unable to read picture P: damaged PNG file: an empty pixel-data chunk (IDAT) comes before its pixel data."},
        {"only_empty_idat", "y.png", emptyIdat, 0,
         "Unable to read picture P: damaged PNG file: an empty pixel-data chunk (IDAT) comes before its pixel data."},
        {"empty_idat_after_pixels", "x.png", emptyIdatAfter, 0, "", 1, 1, {5, 5, 5, 0}},
        {"jpeg_empty_scan", "q.jpg", fileOf(emptyScanJpeg), 0,
         "Unable to read picture P: damaged JPEG file: a scan holds no pixel data."},
        {"jpeg_empty_scan_after_stray_byte", "sb.jpg", strayByte, 0,
         "Unable to read picture P: damaged JPEG file: a scan holds no pixel data."},
        // What the decoder does not read, and why, in words that say what to do.
        {"png_escape_chunk", "c.png", escapeChunk, 0,
         "Unable to read picture P: PNG file with a chunk \"\\x1b[2J\" that must be understood and is not: "
         "the file is damaged or made for other programs."},
        {"arithmetic_jpeg", "a.jpg", arithmetic, 0,
         "Unable to read picture P: arithmetic-coded JPEG, which is not read: save it as a baseline or "
         "progressive JPEG."},
        {"lossless_jpeg", "ll.jpg", lossless, 0,
         "Unable to read picture P: lossless JPEG, which is not read: save it as a baseline or progressive JPEG."},
        {"twelve_bit_jpeg", "tw.jpg", twelveBit, 0,
         "Unable to read picture P: 12-bit JPEG: only 8-bit JPEG files are read."},
        {"sixteen_bit", "s.png", makePng(1, 1, 0, 16, {0x12, 0x34}), 0,
         "Unable to read picture P: 16 bits a channel, only 8 are read."},
        {"not_a_picture", "n.png", "this is no picture\n", 0,
         "Unable to read picture P: not a PNG or JPEG file (a BMP file is read when its name ends in .bmp)."},
        {"empty_file", "e.png", "", 0,
         "Unable to read picture P: not a PNG or JPEG file (a BMP file is read when its name ends in .bmp)."},
        {"damaged_pixels", "d.png", damaged, 0,
         "Unable to read picture P: damaged PNG file: its compressed pixel data is broken."},
        {"truncated", "t.png", cut, 0, "Unable to read picture P: the file is cut short."},
        {"fifo", "f.png", "", 0, "Unable to open file: P", 0, 0, {}, 0, true},
        {"missing", "m.png", "", 0, "Unable to open file: P", 0, 0, {}, 0, false, true},
        // BMP files go to the BMP reader, with its messages, whatever they hold.
        {"bmp", "b.bmp", textOf(BmpFixture().Bytes()), 0, "", 1, 1, {1, 2, 3, 0}},
        {"bmp_upper_case", "B.BMP", textOf(BmpFixture().Bytes()), 0, "", 1, 1, {1, 2, 3, 0}},
        {"png_named_bmp", "x.bmp", makePng(1, 1, 0, 8, {5}), 0,
         "Not a valid 24-bit, BI_RGB, bitmap file: P."},
        {"bmp_over_limit", "w.bmp", textOf(BmpFixture{.width = 3}.Bytes()), 2,
         "Bitmap file larger than the texture size limit of 2 pixels: P."},
    };
}

class PictureTable : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureTable, LoadsOrRefusesWithItsMessage)
{
    const PictureCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.PathOf(c.file);
    if (c.fifo) ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    else if (!c.missing) dir.Write(c.file, c.bytes);

    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    const TexturePicture picture = loadTexturePicture(path, c.maxSide);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string printed = testing::internal::GetCapturedStderr();

    std::string message = c.message;
    if (const size_t at = message.find('P'); !message.empty()) message.replace(at, 1, path);
    EXPECT_EQ(picture.message, message);
    // The message is printed exactly once, as one line; nothing is printed for a good file.
    EXPECT_EQ(printed, message.empty() ? "" : message + "\n");
    // Every refusal comes at once (a FIFO without a writer would otherwise block forever;
    // this bound is only a hang guard, far above the milliseconds a load takes).
    EXPECT_LT(seconds, 5.0);

    ASSERT_EQ(picture.Loaded(), message.empty());
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
    if (picture.Loaded()) {
        ASSERT_EQ(c.pixels.size(), BmpImage::RowStride(c.width) * size_t(c.height)) << "case table";
        for (size_t k = 0; k < c.pixels.size(); ++k)
            ASSERT_NEAR(int(picture.Pixels()[k]), int(c.pixels[k]), c.tolerance) << "byte " << k;
    }

    // The same bytes held in memory (a picture inside a model file), named by the same path:
    // the same checks, message and pixels. BMP files and files that never open are the
    // file reader's alone.
    const std::string name = c.file;
    if (c.fifo || c.missing || (name.size() > 4 && (name.substr(name.size() - 4) == ".bmp" ||
                                                    name.substr(name.size() - 4) == ".BMP")))
        return;
    SCOPED_TRACE("decoded from memory");
    testing::internal::CaptureStderr();
    const TexturePicture held = decodeTexturePicture(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                                     c.bytes.size(), path, c.maxSide);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), printed);
    EXPECT_EQ(held.message, picture.message);
    ASSERT_EQ(held.Loaded(), picture.Loaded());
    EXPECT_EQ(held.width, picture.width);
    EXPECT_EQ(held.height, picture.height);
    if (held.Loaded()) {
        EXPECT_EQ(0, std::memcmp(held.Pixels(), picture.Pixels(), BmpImage::RowStride(held.width) * size_t(held.height)));
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureTable, ::testing::ValuesIn(pictureCases()),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                             return std::string(info.param.label);
                         });

// findTexturePicture in a fresh prefix with bin/ and share/litscene/ and a working folder.
struct SearchCase {
    const char* label;
    std::vector<std::string> files;  // relative to the prefix; "work/" is the working folder
    std::string found;               // as returned; "PREFIX/" stands for the prefix
};

class PictureSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(PictureSearch, FirstPlaceThenFirstName)
{
    const SearchCase& c = GetParam();
    TempDir dir;
    const fs::path root = dir.PathOf("prefix");
    for (const char* sub : {"bin", "share/litscene", "work"}) fs::create_directories(root / sub);
    for (const std::string& f : c.files) std::ofstream(root / f) << "x";
    const fs::path previous = fs::current_path();
    fs::current_path(root / "work");
    const std::string found = findTexturePicture("Wall.bmp", (root / "bin/litscene").string());
    fs::current_path(previous);

    std::string expected = c.found;
    if (expected.rfind("PREFIX/", 0) == 0) expected = root.string() + expected.substr(6);
    EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Order, PictureSearch,
    ::testing::Values(
        SearchCase{"nothing_anywhere", {}, "Wall.bmp"},
        SearchCase{"bmp_before_png", {"work/Wall.png", "work/Wall.bmp"}, "Wall.bmp"},
        SearchCase{"png_before_jpg", {"work/Wall.jpeg", "work/Wall.jpg", "work/Wall.png"}, "Wall.png"},
        SearchCase{"jpg_before_jpeg", {"work/Wall.jpeg", "work/Wall.jpg"}, "Wall.jpg"},
        SearchCase{"jpeg_alone", {"work/Wall.jpeg"}, "Wall.jpeg"},
        // An earlier place wins over an earlier name: the working folder's PNG over the
        // installed BMP, the installed JPEG over the BMP beside the program.
        SearchCase{"working_png_over_installed_bmp", {"work/Wall.png", "share/litscene/Wall.bmp"}, "Wall.png"},
        SearchCase{"share_jpg_over_bin_bmp", {"share/litscene/Wall.jpg", "bin/Wall.bmp"},
                   "PREFIX/share/litscene/Wall.jpg"},
        SearchCase{"bin_png", {"bin/Wall.png"}, "PREFIX/bin/Wall.png"}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.label); });

TEST(PictureNames, EachBaseNameInItsFourForms)
{
    EXPECT_EQ(texturePictureNames("631pxGreenStar_1.bmp"),
              (std::vector<std::string>{"631pxGreenStar_1.bmp", "631pxGreenStar_1.png",
                                        "631pxGreenStar_1.jpg", "631pxGreenStar_1.jpeg"}));
}

} // namespace

// The decoder's own reasons for files the table above cannot easily make, and those it has
// no words for: quoted as it gives them, escaped, never empty.
TEST(PictureReasons, StbReasonsInPlainWords)
{
    const struct {
        PictureFormat format;
        const char* stb;
        std::string words;
    } cases[] = {
        {PictureFormat::Jpeg, "only 8-bit", "12-bit JPEG: only 8-bit JPEG files are read"},
        {PictureFormat::Jpeg, "unknown marker", "damaged JPEG file: it holds a segment that is not JPEG's"},
        {PictureFormat::Jpeg, "bad huffman code", "damaged JPEG file: its compressed pixel data is broken"},
        {PictureFormat::Png, "bad huffman code", "damaged PNG file: its compressed pixel data is broken"},
        {PictureFormat::Png, "no IDAT", "damaged PNG file: it has no pixel data (IDAT)"},
        {PictureFormat::Jpeg, "can't merge dc and ac",
         "damaged progressive JPEG file: a scan mixes DC and AC coefficients"},
        {PictureFormat::Png, "outofmem", "out of memory"},
        // A reason of one format is not taken for the other's.
        {PictureFormat::Png, "bad SOS", "\"bad SOS\""},
        {PictureFormat::Jpeg, "something new\x1b[2J", "\"something new\\x1b[2J\""},
        {PictureFormat::Png, "", "the decoder gave no reason"},
        {PictureFormat::Jpeg, nullptr, "the decoder gave no reason"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pictureReason(c.format, c.stb, nullptr, 0), c.words) << (c.stb ? c.stb : "null");
}
