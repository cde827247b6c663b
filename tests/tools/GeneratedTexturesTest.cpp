// The textures that make_textures writes into the programs' folder at build time: exact BMP
// headers and padding, the names and sizes the scene expects, and a look at each picture that
// a broken painter would fail.

#include "image/BmpImage.h"
#include "scene/Textures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Expected {
    const char* file;
    int width, height;
};
// In the order of the scene's table. The star must be 631 wide (rows need padding); the
// others mix power-of-two and other sizes.
const Expected kExpected[] = {
    {"BrickWallTexture.bmp", 1152, 576}, {"KalachakraSera.bmp", 512, 512},    {"RoughWood.bmp", 1024, 512},
    {"earth_clouds.bmp", 1024, 512},     {"jupitermap.bmp", 1024, 512},       {"marble-background.bmp", 768, 768},
    {"631pxGreenStar_1.bmp", 631, 631},
};

// Names the case in test listings by its file.
void PrintTo(const Expected& e, std::ostream* os) { *os << e.file; }

struct Rgb {
    int r, g, b;
};

// A generated file read byte by byte, independently of the BMP reader.
struct RawBmp {
    std::vector<uint8_t> bytes;
    int width = 0, height = 0;

    uint32_t u32(size_t at) const
    {
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
    }
    uint16_t u16(size_t at) const { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); }
    size_t stride() const { return (3 * static_cast<size_t>(width) + 3) / 4 * 4; }
    // Pixel (x, y), y = 0 being the bottom row.
    Rgb at(int x, int y) const
    {
        const uint8_t* p = &bytes[54 + y * stride() + 3 * static_cast<size_t>(x)];
        return {p[2], p[1], p[0]};
    }
};

RawBmp readRaw(const std::string& file)
{
    RawBmp bmp;
    std::ifstream in(file, std::ios::binary);
    bmp.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bmp.bytes.size() >= 54) {
        bmp.width = static_cast<int32_t>(bmp.u32(18));
        bmp.height = static_cast<int32_t>(bmp.u32(22));
    }
    return bmp;
}

// Raw pixels of a file that passed the header test; fails the test when the file is unusable.
RawBmp loadPicture(const char* file)
{
    RawBmp bmp = readRaw(file);
    bool usable = bmp.bytes.size() >= 54 && bmp.width > 0 && bmp.height > 0 &&
                  bmp.bytes.size() >= 54 + bmp.stride() * bmp.height;
    EXPECT_TRUE(usable) << file << " is missing or cut short";
    if (!usable)
        bmp = RawBmp{};
    return bmp;
}

int brightness(Rgb c) { return (c.r + c.g + c.b) / 3; }
int saturation(Rgb c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

// Mean colour difference between two columns.
double columnDifference(const RawBmp& bmp, int x0, int x1)
{
    double sum = 0;
    for (int y = 0; y < bmp.height; ++y) {
        Rgb a = bmp.at(x0, y), b = bmp.at(x1, y);
        sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    return sum / (3.0 * bmp.height);
}

class GeneratedTexture : public testing::TestWithParam<Expected> {};

TEST(GeneratedTextures, NamesAreTheScenesTable)
{
    ASSERT_EQ(std::size(kExpected), std::size(textureFiles));
    for (size_t i = 0; i < std::size(kExpected); ++i)
        EXPECT_STREQ(textureFiles[i], kExpected[i].file) << "row " << i;
}

TEST_P(GeneratedTexture, HeadersSizeAndPaddingAreExact)
{
    const Expected& e = GetParam();
    RawBmp bmp = readRaw(e.file);
    ASSERT_GE(bmp.bytes.size(), 54u) << e.file << " missing or too short";
    const uint32_t stride = (3u * e.width + 3u) / 4u * 4u;
    const uint32_t pixelBytes = stride * e.height;

    EXPECT_EQ(bmp.bytes[0], 'B');
    EXPECT_EQ(bmp.bytes[1], 'M');
    EXPECT_EQ(bmp.u32(2), 54u + pixelBytes);  // file size field
    EXPECT_EQ(bmp.u32(6), 0u);                // reserved
    EXPECT_EQ(bmp.u32(10), 54u);              // pixel data offset
    EXPECT_EQ(bmp.u32(14), 40u);              // BITMAPINFOHEADER
    EXPECT_EQ(bmp.width, e.width);
    EXPECT_EQ(bmp.height, e.height);  // positive: bottom-up
    EXPECT_EQ(bmp.u16(26), 1);        // planes
    EXPECT_EQ(bmp.u16(28), 24);       // bits per pixel
    EXPECT_EQ(bmp.u32(30), 0u);       // BI_RGB
    EXPECT_EQ(bmp.u32(34), pixelBytes);
    ASSERT_EQ(bmp.bytes.size(), 54u + pixelBytes);

    size_t nonZeroPadding = 0;
    for (int y = 0; y < e.height; ++y)
        for (uint32_t i = 3u * e.width; i < stride; ++i)
            nonZeroPadding += bmp.bytes[54 + y * stride + i] != 0;
    EXPECT_EQ(nonZeroPadding, 0u);
}

TEST_P(GeneratedTexture, LoadsIntoTheSamePixels)
{
    const Expected& e = GetParam();
    RawBmp raw = readRaw(e.file);
    BmpImage image;
    ASSERT_TRUE(image.LoadFromFile(e.file));
    ASSERT_EQ(image.GetWidth(), e.width);
    ASSERT_EQ(image.GetHeight(), e.height);
    ASSERT_EQ(raw.bytes.size(), 54 + raw.stride() * e.height);
    // The reader's buffer is the file's pixel rows with blue and red swapped.
    std::vector<uint8_t> expected(raw.bytes.begin() + 54, raw.bytes.end());
    for (int y = 0; y < e.height; ++y)
        for (int x = 0; x < e.width; ++x)
            std::swap(expected[y * raw.stride() + 3 * x], expected[y * raw.stride() + 3 * x + 2]);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), image.GetPixels()));
}

INSTANTIATE_TEST_SUITE_P(AllSeven, GeneratedTexture, testing::ValuesIn(kExpected),
                         [](const testing::TestParamInfo<Expected>& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             name.erase(std::remove_if(name.begin(), name.end(),
                                                       [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
                                        name.end());
                             return name;
                         });

TEST(GeneratedTextures, StarIsGreenOnAPlainGround)
{
    RawBmp star = loadPicture("631pxGreenStar_1.bmp");
    ASSERT_EQ(star.width, 631);
    const int c = 315;  // the centre pixel of 631
    Rgb centre = star.at(c, c);
    EXPECT_GT(centre.g, centre.r + 40);
    EXPECT_GT(centre.g, centre.b + 40);

    // All four corners show the same light, unsaturated ground.
    Rgb ground = star.at(0, 0);
    EXPECT_GT(brightness(ground), 180);
    EXPECT_LT(saturation(ground), 40);
    for (Rgb corner : {star.at(630, 0), star.at(0, 630), star.at(630, 630)}) {
        EXPECT_EQ(corner.r, ground.r);
        EXPECT_EQ(corner.g, ground.g);
        EXPECT_EQ(corner.b, ground.b);
    }
    // A five-pointed star, tip upwards: at 0.35 of the size from the centre, the five tip
    // directions are green and the five directions half-way between them are ground.
    for (int k = 0; k < 5; ++k) {
        for (int between = 0; between < 2; ++between) {
            double angle = M_PI / 2 + k * 2 * M_PI / 5 + between * M_PI / 5;
            int x = static_cast<int>(std::lround(c + 0.35 * 631 * std::cos(angle)));
            int y = static_cast<int>(std::lround(c + 0.35 * 631 * std::sin(angle)));
            Rgb p = star.at(x, y);
            if (between)
                EXPECT_EQ(brightness(p), brightness(ground)) << "between tips " << k;
            else
                EXPECT_GT(p.g, p.r + 60) << "tip " << k;
        }
    }
}

TEST(GeneratedTextures, GlobeHasOceansLandAndIce)
{
    RawBmp globe = loadPicture("earth_clouds.bmp");
    ASSERT_GT(globe.width, 0);
    long ocean = 0, land = 0;
    for (int y = 0; y < globe.height; ++y)
        for (int x = 0; x < globe.width; ++x) {
            Rgb p = globe.at(x, y);
            if (p.b > p.r + 30 && p.b > p.g + 10)
                ++ocean;
            else if ((p.g > p.b + 20 || p.r > p.b + 20) && brightness(p) < 220)
                ++land;  // green or brown
        }
    const double pixels = static_cast<double>(globe.width) * globe.height;
    EXPECT_GT(ocean / pixels, 0.35);
    EXPECT_GT(land / pixels, 0.10);
    // Polar ice: the top and bottom rows are white.
    for (int y : {0, globe.height - 1})
        for (int x = 0; x < globe.width; x += 64)
            EXPECT_GT(brightness(globe.at(x, y)), 200) << "x " << x << " y " << y;
}

TEST(GeneratedTextures, BrickWallHasMortarLinesBetweenBricks)
{
    RawBmp wall = loadPicture("BrickWallTexture.bmp");
    ASSERT_GT(wall.width, 0);
    auto isMortar = [](Rgb p) { return saturation(p) < 45 && brightness(p) > 110; };
    auto isBrick = [](Rgb p) { return p.r > p.g + 35 && p.r > p.b + 35; };
    // Horizontal joints: whole rows of mortar, in more than one place.
    int mortarRows = 0, firstMortarRow = -1, lastMortarRow = -1;
    long bricks = 0;
    for (int y = 0; y < wall.height; ++y) {
        int mortar = 0;
        for (int x = 0; x < wall.width; ++x) {
            mortar += isMortar(wall.at(x, y));
            bricks += isBrick(wall.at(x, y));
        }
        if (mortar > wall.width * 9 / 10) {
            ++mortarRows;
            if (firstMortarRow < 0)
                firstMortarRow = y;
            lastMortarRow = y;
        }
    }
    EXPECT_GE(mortarRows, 16);
    EXPECT_GT(lastMortarRow - firstMortarRow, wall.height / 2);
    EXPECT_GT(bricks, static_cast<long>(wall.width) * wall.height * 6 / 10);
}

TEST(GeneratedTextures, JupiterIsBandedWithARedSpotInTheSouth)
{
    RawBmp jupiter = loadPicture("jupitermap.bmp");
    ASSERT_GT(jupiter.width, 0);
    // Bands: brightness changes far more from row to row than along a row.
    std::vector<double> rowMean(jupiter.height);
    double withinRowSpread = 0;
    for (int y = 0; y < jupiter.height; ++y) {
        double sum = 0, sum2 = 0;
        for (int x = 0; x < jupiter.width; ++x) {
            double b = brightness(jupiter.at(x, y));
            sum += b;
            sum2 += b * b;
        }
        rowMean[y] = sum / jupiter.width;
        withinRowSpread += std::sqrt(std::max(0.0, sum2 / jupiter.width - rowMean[y] * rowMean[y]));
    }
    withinRowSpread /= jupiter.height;
    double mean = 0, spread = 0;
    for (double m : rowMean)
        mean += m / jupiter.height;
    for (double m : rowMean)
        spread += (m - mean) * (m - mean) / jupiter.height;
    EXPECT_GT(std::sqrt(spread), 2 * withinRowSpread);

    long redSouth = 0, redNorth = 0;
    for (int y = 0; y < jupiter.height; ++y)
        for (int x = 0; x < jupiter.width; ++x) {
            Rgb p = jupiter.at(x, y);
            if (p.r > p.g + 70 && p.r > p.b + 100)
                ++(y < jupiter.height / 2 ? redSouth : redNorth);
        }
    EXPECT_GT(redSouth, 1000);  // the spot covers a few thousand pixels
    EXPECT_EQ(redNorth, 0);
}

TEST(GeneratedTextures, MandalaIsColourfulAndFourFoldSymmetric)
{
    RawBmp mandala = loadPicture("KalachakraSera.bmp");
    ASSERT_GT(mandala.width, 0);
    ASSERT_EQ(mandala.width, mandala.height);
    const int n = mandala.width;
    // A quarter turn about the centre maps pixel (x, y) to (n - 1 - y, x).
    long asymmetric = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            Rgb a = mandala.at(x, y), b = mandala.at(n - 1 - y, x);
            asymmetric += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 8;
        }
    EXPECT_LT(asymmetric, static_cast<long>(n) * n / 200);

    // Rich colours: saturated pixels of at least six of twelve hue sectors inside the disc.
    std::vector<long> hues(12);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            Rgb p = mandala.at(x, y);
            if (std::hypot(x - n / 2.0, y - n / 2.0) > n / 2.0 || saturation(p) < 80)
                continue;
            double hue = std::atan2(std::sqrt(3.0) * (p.g - p.b), 2.0 * p.r - p.g - p.b);
            ++hues[static_cast<int>((hue + M_PI) / (2 * M_PI) * 12) % 12];
        }
    int sectors = 0;
    for (long count : hues)
        sectors += count > n * n / 400;
    EXPECT_GE(sectors, 6);
    // Outside the disc: the dark ground.
    EXPECT_LT(brightness(mandala.at(0, 0)), 40);
}

TEST(GeneratedTextures, MarbleIsLightWithDarkVeins)
{
    RawBmp marble = loadPicture("marble-background.bmp");
    ASSERT_GT(marble.width, 0);
    long light = 0, veins = 0;
    for (int y = 0; y < marble.height; ++y)
        for (int x = 0; x < marble.width; ++x) {
            int b = brightness(marble.at(x, y));
            light += b > 190;
            veins += b < 180;
        }
    const long pixels = static_cast<long>(marble.width) * marble.height;
    EXPECT_GT(light, pixels * 8 / 10);
    EXPECT_GT(veins, pixels / 400);
}

TEST(GeneratedTextures, WoodIsBrown)
{
    RawBmp wood = loadPicture("RoughWood.bmp");
    ASSERT_GT(wood.width, 0);
    double r = 0, g = 0, b = 0;
    for (int y = 0; y < wood.height; ++y)
        for (int x = 0; x < wood.width; ++x) {
            Rgb p = wood.at(x, y);
            r += p.r;
            g += p.g;
            b += p.b;
        }
    EXPECT_GT(r, g * 1.15);
    EXPECT_GT(g, b * 1.3);
}

// The pictures that wrap around a sphere or the cylinder meet themselves at s = 0 and 1: the
// last column must match the first as closely as two neighbouring columns do.
TEST(GeneratedTextures, WrappedPicturesHaveNoSeam)
{
    for (const char* file : {"RoughWood.bmp", "earth_clouds.bmp", "jupitermap.bmp"}) {
        RawBmp bmp = loadPicture(file);
        ASSERT_GT(bmp.width, 0);
        double seam = columnDifference(bmp, bmp.width - 1, 0);
        double neighbours = (columnDifference(bmp, 0, 1) + columnDifference(bmp, bmp.width - 2, bmp.width - 1)) / 2;
        EXPECT_LT(seam, 1.5 * neighbours + 1.0) << file;
    }
}

}  // namespace
