// Tests of BmpImage: good files, bad files, allocation failures.
#include "image/BmpImage.h"
#include "tests/image/BmpFixture.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/Sanitizers.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#include <stb/stb_image.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <new>
#include <thread>

// GCC takes the free() in the replaced operator delete for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

// Counts the operator new calls made while a load runs, to show how much the reader reserves.
namespace {
bool countingAllocations = false;
int allocationCount = 0;
size_t allocatedBytes = 0;

void* countedAllocation(size_t size)
{
    if (countingAllocations) {
        ++allocationCount;
        allocatedBytes += size;
    }
    return std::malloc(size ? size : 1);
}
} // namespace

void* operator new(size_t size)
{
    if (void* p = countedAllocation(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size)
{
    if (void* p = countedAllocation(size)) return p;
    throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept { return countedAllocation(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return countedAllocation(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

struct LoadResult {
    bool ok = false;
    std::string err;
    int allocations = 0;
    size_t bytes = 0;
};

LoadResult load(BmpImage& image, const char* path)
{
    LoadResult r;
    r.err = captureStderr([&] {
        allocationCount = 0;
        allocatedBytes = 0;
        countingAllocations = true;
        r.ok = image.LoadFromFile(path);
        countingAllocations = false;
    });
    r.allocations = allocationCount;
    r.bytes = allocatedBytes;
    return r;
}

void expectEmpty(const BmpImage& image)
{
    EXPECT_EQ(image.GetPixels(), nullptr);
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_EQ(image.GetHeight(), 0);
}

std::string notValid(const char* path)
{
    return std::string("Not a valid 24-bit, BI_RGB, bitmap file: ") + path + ".\n";
}
std::string prematureEnd(const char* path) { return std::string("Premature end of file: ") + path + ".\n"; }

BmpFixture fixture(int32_t w, int32_t h, std::function<void(BmpFixture&)> change = {})
{
    BmpFixture f;
    f.width = w;
    f.height = h;
    if (change) change(f);
    return f;
}

// ---- Files that load ----

struct GoodCase {
    const char* name;
    BmpFixture bmp;
    size_t stride;       // expected bytes per buffer row
    bool stbReadsIt;     // stb_image decodes this header layout too
};

void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }

class GoodFile : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodFile, DecodesRowsBottomUpAsPaddedRgb)
{
    const GoodCase& c = GetParam();
    const std::vector<unsigned char> bytes = c.bmp.Bytes();
    TempFile file(std::string(c.name) + ".bmp");
    const char* path = file.Write(bytes);

    BmpImage image;
    const LoadResult r = load(image, path);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(image.GetStatus(), BmpImage::Ok);
    ASSERT_EQ(image.GetWidth(), c.bmp.width);
    ASSERT_EQ(image.GetHeight(), c.bmp.height);
    ASSERT_EQ(BmpImage::RowStride(c.bmp.width), c.stride);
    // One allocation, exactly the padded rows.
    EXPECT_EQ(r.allocations, 1);
    EXPECT_EQ(r.bytes, c.stride * size_t(c.bmp.height));

    const std::vector<unsigned char> expected = c.bmp.ExpectedPixels();
    ASSERT_EQ(expected.size(), c.stride * size_t(c.bmp.height));
    const std::vector<unsigned char> got(image.GetPixels(), image.GetPixels() + expected.size());
    EXPECT_TRUE(got == expected) << "decoded pixels differ from the fixture's";

    if (!c.stbReadsIt) return;
    // The same file through stb_image, flipped to bottom-up rows, packed RGB.
    int w = 0, h = 0, n = 0;
    stbi_set_flip_vertically_on_load(1);
    unsigned char* ref = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 3);
    ASSERT_NE(ref, nullptr) << stbi_failure_reason();
    ASSERT_EQ(w, image.GetWidth());
    ASSERT_EQ(h, image.GetHeight());
    size_t mismatches = 0;
    for (int y = 0; y < h; ++y)
        for (size_t k = 0; k < 3 * size_t(w); ++k)
            mismatches += ref[(size_t(y) * w * 3) + k] != image.GetPixels()[y * c.stride + k];
    stbi_image_free(ref);
    EXPECT_EQ(mismatches, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    BmpImage, GoodFile,
    testing::Values(
        GoodCase{"OneByOne", fixture(1, 1), 4, true},
        GoodCase{"TwoByTwo", fixture(2, 2), 8, true},
        GoodCase{"FourWideNoPadding", fixture(4, 3), 12, true},
        GoodCase{"Width631", fixture(631, 3), 1896, true},
        // stb_image insists that 24-bit pixels follow the headers directly.
        GoodCase{"ColourTableBeforePixels", fixture(5, 3, [](BmpFixture& f) { f.extraBytes = 1024; }), 16, false},
        GoodCase{"LargerInfoHeader", fixture(3, 2, [](BmpFixture& f) { f.infoSize = 124; }), 12, true},
        // Pixels start at byte 30: a reader that took bytes 30-33 as compression would refuse.
        GoodCase{"CoreHeaderReadsNoCompression", fixture(3, 2, [](BmpFixture& f) { f.infoSize = 12; }), 12, false},
        // An offset inside the headers skips nothing: pixels follow the compression field.
        GoodCase{"OffsetBeforeHeaderEnd", fixture(2, 1, [](BmpFixture& f) { f.headersLength = 34; f.pixelOffset = 20; }), 8, false},
        GoodCase{"Width100000", fixture(100000, 1), 300000, true},
        GoodCase{"Height100000", fixture(1, 100000), 4, true}),
    [](const testing::TestParamInfo<GoodCase>& info) { return std::string(info.param.name); });

// ---- Files that are refused ----

struct BadCase {
    const char* name;
    std::function<std::vector<unsigned char>()> bytes;
    int status;
};

std::vector<unsigned char> cut(std::vector<unsigned char> bytes, size_t length)
{
    bytes.resize(length);
    return bytes;
}

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadFile : public testing::TestWithParam<BadCase> {};

TEST_P(BadFile, GivesItsMessageAndStatusAndStaysEmpty)
{
    const BadCase& c = GetParam();
    TempFile file(std::string(c.name) + ".bmp");
    const char* path = file.Write(c.bytes());

    BmpImage image;
    const LoadResult r = load(image, path);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(image.GetStatus(), c.status);
    EXPECT_EQ(r.err, c.status == BmpImage::NotValid ? notValid(path) : prematureEnd(path));
    expectEmpty(image);
    // Refused before any pixel buffer is reserved.
    EXPECT_EQ(r.allocations, 0);
}

INSTANTIATE_TEST_SUITE_P(
    BmpImage, BadFile,
    testing::Values(
        BadCase{"Signature", [] { return fixture(2, 2, [](BmpFixture& f) { f.signature[1] = 'A'; }).Bytes(); }, 2},
        BadCase{"NegativeHeight", [] { auto b = fixture(2, 2).Bytes(); BmpFixture::put32(b, 22, uint32_t(-2)); return b; }, 2},
        BadCase{"Bits8", [] { return fixture(2, 2, [](BmpFixture& f) { f.bitsPerPixel = 8; }).Bytes(); }, 2},
        BadCase{"Bits32", [] { return fixture(2, 2, [](BmpFixture& f) { f.bitsPerPixel = 32; }).Bytes(); }, 2},
        BadCase{"Compression3", [] { return fixture(2, 2, [](BmpFixture& f) { f.compression = 3; }).Bytes(); }, 2},
        BadCase{"WidthZero", [] { return fixture(0, 2).Bytes(); }, 2},
        BadCase{"HeightZero", [] { return fixture(2, 0).Bytes(); }, 2},
        BadCase{"Width100001", [] { return fixture(100001, 1).Bytes(); }, 2},
        BadCase{"Height100001", [] { return fixture(1, 100001).Bytes(); }, 2},
        BadCase{"EmptyFile", [] { return std::vector<unsigned char>(); }, 2},
        BadCase{"CutInsideFirstHeaders", [] { return cut(fixture(2, 2).Bytes(), 20); }, 2},
        BadCase{"CutInsideCompression", [] { return cut(fixture(2, 2).Bytes(), 32); }, 2},
        BadCase{"CutInsideColourTable",
                [] { return cut(fixture(2, 2, [](BmpFixture& f) { f.extraBytes = 64; }).Bytes(), 60); }, 2},
        BadCase{"HeadersOnly", [] { return fixture(2, 2).Headers(); }, 4},
        BadCase{"CutInsidePixels", [] { return cut(fixture(5, 4).Bytes(), 54 + 16 * 2 + 7); }, 4},
        BadCase{"CutInsideLastPadding", [] { auto b = fixture(5, 4).Bytes(); return cut(b, b.size() - 1); }, 4},
        // A header claiming 3e10 bytes of pixels in a file of a few bytes.
        BadCase{"HugeHeaderTinyFile", [] { auto b = fixture(100000, 100000).Headers(); b.resize(b.size() + 12, 7); return b; }, 4}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// ---- The object across loads ----

TEST(BmpImage, NewObjectIsEmptyWithStatusZero)
{
    BmpImage image;
    expectEmpty(image);
    EXPECT_EQ(image.GetStatus(), 0);
}

TEST(BmpImage, SecondLoadReplacesOrEmptiesTheImage)
{
    TempFile first("first.bmp"), second("second.bmp"), bad("bad.bmp");
    first.Write(fixture(3, 2).Bytes());
    second.Write(fixture(4, 5).Bytes());
    bad.Write(fixture(2, 2, [](BmpFixture& f) { f.bitsPerPixel = 32; }).Bytes());

    BmpImage image;
    ASSERT_TRUE(load(image, first.Path()).ok);
    ASSERT_TRUE(load(image, second.Path()).ok);
    EXPECT_EQ(image.GetWidth(), 4);
    EXPECT_EQ(image.GetHeight(), 5);
    const std::vector<unsigned char> expected = fixture(4, 5).ExpectedPixels();
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), image.GetPixels()));

    const LoadResult r = load(image, bad.Path());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(image.GetStatus(), BmpImage::NotValid);
    expectEmpty(image);

    // A good load after a failed one clears the status again.
    ASSERT_TRUE(load(image, first.Path()).ok);
    EXPECT_EQ(image.GetStatus(), BmpImage::Ok);
    EXPECT_EQ(image.GetWidth(), 3);
}

TEST(BmpImage, UnopenableFileNameIsPrintedNotInterpreted)
{
    // Conversion specifiers in the name must come out literally.
    const char* path = "/nonexistent-litscene-dir/%s%n%d.bmp";
    BmpImage image;
    const LoadResult r = load(image, path);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(image.GetStatus(), BmpImage::CannotOpen);
    EXPECT_EQ(r.err, std::string("Unable to open file: ") + path + "\n");
    expectEmpty(image);

    TempFile good("good.bmp");
    good.Write(fixture(1, 1).Bytes());
    ASSERT_TRUE(load(image, good.Path()).ok);
    const LoadResult again = load(image, path);
    EXPECT_EQ(image.GetStatus(), BmpImage::CannotOpen);
    expectEmpty(image);
    EXPECT_EQ(again.allocations, 0);
}

// Loads path while a watchdog stands by: should the open wait for a writer of a FIFO, the
// watchdog opens it for writing after 5 s, so that a faulty reader fails instead of hanging.
LoadResult loadGuarded(BmpImage& image, const char* path)
{
    std::atomic<bool> done{false};
    std::thread watchdog([&] {
        for (int i = 0; i < 500 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!done) {
            const int fd = open(path, O_WRONLY | O_NONBLOCK);
            if (fd >= 0) close(fd);
        }
    });
    const LoadResult r = load(image, path);
    done = true;
    watchdog.join();
    return r;
}

// FIFOs, devices and folders are refused when opened, before a byte is read, with the
// message and status of a file that cannot be opened.
TEST(BmpImage, SpecialFilesAreRefusedAsUnopenable)
{
    TempFile fifo("fifo.bmp"), zero("zero.bmp"), urandom("urandom.bmp"), folder("folder.bmp");
    ASSERT_EQ(mkfifo(fifo.Path(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", zero.Path()), 0);
    ASSERT_EQ(symlink("/dev/urandom", urandom.Path()), 0);
    ASSERT_EQ(mkdir(folder.Path(), 0700), 0);
    TempFile good("good.bmp");
    good.Write(fixture(2, 2).Bytes());

    for (const TempFile* file : {&fifo, &zero, &urandom, &folder}) {
        SCOPED_TRACE(file->Path());
        BmpImage image;
        ASSERT_TRUE(load(image, good.Path()).ok);
        const LoadResult r = loadGuarded(image, file->Path());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(image.GetStatus(), BmpImage::CannotOpen);
        EXPECT_EQ(r.err, std::string("Unable to open file: ") + file->Path() + "\n");
        expectEmpty(image);
        EXPECT_EQ(r.allocations, 0);
    }
}

// Bytes this process has read so far, from /proc/self/io.
long long bytesReadSoFar()
{
    FILE* io = std::fopen("/proc/self/io", "r");
    long long rchar = -1;
    if (io) {
        if (std::fscanf(io, "rchar: %lld", &rchar) != 1) rchar = -1;
        std::fclose(io);
    }
    return rchar;
}

// A 1 GiB sparse file whose header points the pixels 1 GiB in: the header is checked and the
// offset is skipped without reading up to it.
TEST(BmpImage, HeaderIsCheckedBeforeTheFileIsReadToThePixels)
{
    struct Case {
        const char* name;
        int status;
    };
    for (const Case c : {Case{"XX", BmpImage::NotValid}, Case{"BM", BmpImage::PrematureEnd}}) {
        SCOPED_TRACE(c.name);
        TempFile file(std::string("sparse_") + c.name + ".bmp");
        std::vector<unsigned char> header = fixture(2, 2, [&](BmpFixture& f) {
            f.signature[0] = c.name[0];
            f.signature[1] = c.name[1];
            f.pixelOffset = 0x3FFFFFFF;
        }).Headers();
        file.Write(header);
        ASSERT_EQ(truncate(file.Path(), off_t(1) << 30), 0);

        BmpImage image;
        const long long before = bytesReadSoFar();
        ASSERT_GE(before, 0);
        const LoadResult r = load(image, file.Path());
        const long long read = bytesReadSoFar() - before;
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(image.GetStatus(), c.status);
        EXPECT_EQ(r.err, c.status == BmpImage::NotValid ? notValid(file.Path()) : prematureEnd(file.Path()));
        // The headers and one buffer of the C library, not the gigabyte.
        EXPECT_LT(read, 1 << 20);
    }
}

// A caller's size limit refuses a larger picture from its header, with the limit in the
// message, and lets a picture of exactly the limit load.
TEST(BmpImage, SizeLimitRefusesLargerPicturesBeforeTheirPixels)
{
    TempFile wide("wide.bmp"), high("high.bmp"), fits("fits.bmp");
    wide.Write(fixture(5, 4).Bytes());
    high.Write(fixture(4, 5).Bytes());
    fits.Write(fixture(4, 4).Bytes());
    for (const TempFile* file : {&wide, &high}) {
        BmpImage image;
        ASSERT_TRUE(load(image, fits.Path()).ok);
        LoadResult r;
        r.err = captureStderr([&] {
            allocationCount = 0;
            countingAllocations = true;
            r.ok = image.LoadFromFile(file->Path(), 4);
            countingAllocations = false;
        });
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(image.GetStatus(), BmpImage::TooLarge);
        EXPECT_EQ(r.err, std::string("Bitmap file larger than the texture size limit of 4 pixels: ") +
                             file->Path() + ".\n");
        EXPECT_EQ(allocationCount, 0);
        expectEmpty(image);
    }
    BmpImage image;
    EXPECT_TRUE(image.LoadFromFile(fits.Path(), 4));
    EXPECT_EQ(image.GetWidth(), 4);
}

#ifndef LITSCENE_ASAN
// Runs in the child: caps the address space at 4 GiB, loads, exits 0 when the failure was
// reported as such and the image is empty.
void loadWithCappedMemory(const char* path)
{
    rlimit cap;
    cap.rlim_cur = cap.rlim_max = rlim_t(4) << 30;
    setrlimit(RLIMIT_AS, &cap);
    BmpImage image;
    const bool ok = image.LoadFromFile(path);
    const bool empty = !image.GetPixels() && image.GetWidth() == 0 && image.GetHeight() == 0;
    std::exit(!ok && empty && image.GetStatus() == BmpImage::OutOfMemory ? 0 : 1);
}

// A file that really holds 100000 x 100000 pixels (sparse, so it takes no disk), read in a
// child process whose address space is capped: the allocation fails and the load reports it.
TEST(BmpImageDeathTest, FailedAllocationIsReportedAndLeavesTheImageEmpty)
{
    TempFile file("huge.bmp");
    const BmpFixture bmp = fixture(100000, 100000);
    file.Write(bmp.Headers());
    const off_t size = off_t(bmp.HeaderBytes()) + off_t(300000) * 100000;
    ASSERT_EQ(truncate(file.Path(), size), 0);

    const std::string message = std::string("^Out of memory for bitmap file: ") + file.Path() + "\\.\n$";
    EXPECT_EXIT(loadWithCappedMemory(file.Path()), testing::ExitedWithCode(0), message);
}
#endif

} // namespace
