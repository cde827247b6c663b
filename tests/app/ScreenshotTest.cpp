// The P screenshot in process: file names, free-name choice, the BMP written and read back
// with BmpImage, the read-only folder, and the frame read from the back buffer.
#include "app/Screenshot.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/Keyboard.h"
#include "image/BmpImage.h"
#include "tests/shaders/TempDir.h"
#include "tests/support/GlTestContext.h"

namespace {

// Takes the year and month as people write them; std::tm counts years from 1900 and months from 0,
// so December 2026 is stored as 126 and 11. Fields not set here, such as the weekday, stay 0.
std::tm localTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string fileBytes(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The order of the names is unspecified, so callers should rely only on the count or on a single
// entry.
std::vector<std::string> filesIn(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    return names;
}

// 3 x 2 pixels, bottom row first, blue-green-red, each row padded to 12 bytes.
const unsigned char threeByTwo[] = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0,
    10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 0, 0,
};
// Every save in these tests uses this same second, which makes the plain file name collide from
// the second save on.
const std::tm someSecond = localTime(2026, 12, 21, 9, 5, 3);

}  // namespace

TEST(ScreenshotFileName, IsLitsceneDateTimeWithACopyNumberFromTheSecondOn)
{
    // Copy 1 has no suffix and later copies add their number. Date and time parts are padded with
    // zeros, so 9:05:03 becomes 090503.
    const struct {
        std::tm when;
        int copy;
        const char* name;
    } cases[] = {
        {localTime(2026, 12, 21, 9, 5, 3), 1, "litscene-20261221-090503.bmp"},
        {localTime(2026, 12, 21, 9, 5, 3), 2, "litscene-20261221-090503-2.bmp"},
        {localTime(2026, 12, 21, 9, 5, 3), 17, "litscene-20261221-090503-17.bmp"},
        {localTime(2027, 1, 1, 0, 0, 0), 1, "litscene-20270101-000000.bmp"},
        {localTime(1999, 7, 31, 23, 59, 59), 1, "litscene-19990731-235959.bmp"},
    };
    for (const auto& c : cases) EXPECT_EQ(screenshotFileName(c.when, c.copy), c.name);
}

TEST(SaveScreenshot, WritesABmpThatBmpImageReadsAndNeverReplacesAFile)
{
    TempDir dir;
    // saveScreenshot works with bare file names, so the working directory has to be the temporary
    // folder.
    InDirectory in(dir.PathOf(""));
    // A link that a careless writer would follow: it must stay dangling.
    std::filesystem::create_symlink(dir.PathOf("victim"), "litscene-20261221-090503-3.bmp");

    // Number 3 is skipped because the dangling link already holds that name. A test for existence
    // that follows links would call the name free, so the name must be claimed by creating the
    // file and failing if anything is there.
    const char* expected[] = {"litscene-20261221-090503.bmp", "litscene-20261221-090503-2.bmp",
                              "litscene-20261221-090503-4.bmp"};
    std::string first;
    for (const char* name : expected) {
        std::string saved;
        const std::string out = captureStdout([&] { saved = saveScreenshot(3, 2, threeByTwo, someSecond); });
        EXPECT_EQ(saved, name);
        EXPECT_EQ(out, std::string("Screenshot saved: ") + name + "\n");
        // The first file's bytes become the reference. The pixels are the same each time, so all
        // the copies must match it.
        if (first.empty()) first = fileBytes(name);
        EXPECT_EQ(fileBytes(name), first) << name;  // every copy whole, none written over
    }
    EXPECT_FALSE(std::filesystem::exists(dir.PathOf("victim")));
    // 54 bytes of headers (14 + 40) and 24 bytes of pixels, 78 in all.
    EXPECT_EQ(first.size(), 54u + sizeof threeByTwo);

    BmpImage image;
    ASSERT_TRUE(image.LoadFromFile(expected[0]));
    ASSERT_EQ(image.GetWidth(), 3);
    ASSERT_EQ(image.GetHeight(), 2);
    // The reader swaps blue and red, so 1, 2, 3 comes back as 3, 2, 1. Row order and padding stay
    // as they were written.
    const unsigned char rgb[] = {
        3, 2, 1, 6, 5, 4, 9, 8, 7, 0, 0, 0,
        30, 20, 10, 60, 50, 40, 90, 80, 70, 0, 0, 0,
    };
    EXPECT_EQ(std::vector<unsigned char>(image.GetPixels(), image.GetPixels() + sizeof rgb),
              std::vector<unsigned char>(rgb, rgb + sizeof rgb));
}

TEST(SaveScreenshot, InAReadOnlyFolderSaysSoAndLeavesNothing)
{
    TempDir dir;
    // Read and enter but no write, for everyone. The bits for others matter: after giving up root
    // the child is a different user and must still be able to enter the folder. The child is a
    // separate process, so its change of user and directory does not reach this one. Its exit
    // codes tell the failures apart: 3 for the user change, 4 for the folder, 5 for a save that
    // succeeded.
    ASSERT_EQ(chmod(dir.PathOf("").c_str(), 0555), 0);
    // Root writes anywhere: the child that tries gives up root first.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(3);
            if (chdir(dir.PathOf("").c_str()) != 0) std::_Exit(4);
            const std::string saved = saveScreenshot(3, 2, threeByTwo, someSecond);
            std::fflush(stdout);
            std::_Exit(saved.empty() ? 0 : 5);
        },
        ::testing::ExitedWithCode(0),
        "^Screenshot not saved: cannot create litscene-20261221-090503\\.bmp: Permission denied\\.\n$");
    // Checked in the parent after the child has ended: a failed save must not leave even an empty
    // file.
    EXPECT_TRUE(filesIn(dir.PathOf("")).empty());
    chmod(dir.PathOf("").c_str(), 0700);
}

TEST(OnKeyP, AsksForOneScreenshotAPressNotForRepeatsOrReleases)
{
    takeRequestedScreenshot(nullptr);  // drops a request left over: no window, nothing read
    // The press comes last because a request stays pending until a frame takes it; a release or
    // repeat tested after it would still see true.
    const struct {
        int action;
        bool requested;
    } cases[] = {{GLFW_RELEASE, false}, {GLFW_REPEAT, false}, {GLFW_PRESS, true}};
    for (const auto& c : cases) {
        onKey(nullptr, GLFW_KEY_P, 0, c.action, 0);
        EXPECT_EQ(screenshotRequested(), c.requested) << "action " << c.action;
    }
    // Two presses before a frame: one picture in each of the next two frames.
    onKey(nullptr, GLFW_KEY_P, 0, GLFW_PRESS, 0);
    // The press from the loop is still pending, so two requests are waiting here. Each call must
    // use up exactly one, which a plain yes-or-no flag could not do.
    takeRequestedScreenshot(nullptr);
    EXPECT_TRUE(screenshotRequested());
    takeRequestedScreenshot(nullptr);
    EXPECT_FALSE(screenshotRequested());
}

TEST(TakeRequestedScreenshot, SavesTheBackBufferPixelForPixelAndPutsTheReadStateBack)
{
    REQUIRE_GL_CONTEXT();
    GLFWwindow* window = glTestWindow();
    // 61 pixels wide: 183 bytes a row, padded to 184.
    glfwSetWindowSize(window, 61, 37);
    int width = 0, height = 0;
    // A window system may apply the new size later, so this polls for up to 2 seconds, 200 times
    // 10 ms.
    for (int i = 0; i < 200 && (width != 61 || height != 37); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        glfwGetFramebufferSize(window, &width, &height);
    }
    ASSERT_EQ(width, 61);
    ASSERT_EQ(height, 37);

    // A ground of (10, 20, 30), a red bottom-left pixel, a green top-right one, a blue column.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDrawBuffer(GL_BACK);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box, so each clear below paints an exact rectangle of pixels
    // without any shader or geometry.
    glEnable(GL_SCISSOR_TEST);
    // Order matters: the ground covers everything and the others are painted over it. y counts
    // from the bottom, so (0, 0) is bottom left and (60, 36) top right; a flipped or mirrored
    // picture would put these two colours in the wrong corners.
    const struct {
        int x, y, w, h;
        float r, g, b;
    } fills[] = {{0, 0, 61, 37, 10, 20, 30}, {0, 0, 1, 1, 255, 0, 0}, {60, 36, 1, 1, 0, 255, 0},
                 {5, 0, 1, 37, 0, 0, 255}};
    for (const auto& f : fills) {
        glScissor(f.x, f.y, f.w, f.h);
        glClearColor(f.r / 255.0f, f.g / 255.0f, f.b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    // State the capture must leave as it found it.
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    // A framebuffer without attachments cannot be read, so the capture has to bind the window's
    // own framebuffer itself and then put this one back. Alignment 1 likewise differs from the
    // 4-byte rows a BMP needs.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Clears errors from the setup, so the later check sees only those raised by the capture.
    takeGlErrors();

    TempDir dir;
    std::string out;
    {
        InDirectory in(dir.PathOf(""));
        requestScreenshot();
        out = captureStdout([&] { takeRequestedScreenshot(window); });
    }
    EXPECT_FALSE(screenshotRequested());
    EXPECT_TRUE(takeGlErrors().empty());
    GLint readBinding = -1, alignment = -1;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBinding);
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    EXPECT_EQ(readBinding, static_cast<GLint>(fbo));
    EXPECT_EQ(alignment, 1);
    // The shared GL state and window size are put back before the ASSERTs below, because a failing
    // ASSERT leaves the test at once. 4 is GL's default pack alignment.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glfwSetWindowSize(window, 64, 64);

    const std::vector<std::string> files = filesIn(dir.PathOf(""));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(out, "Screenshot saved: " + files[0] + "\n");
    // The name comes from the current time, so only its length can be checked; a copy suffix such
    // as -2 would make it too long.
    EXPECT_EQ(files[0].size(), std::string("litscene-YYYYMMDD-HHMMSS.bmp").size()) << files[0];
    BmpImage image;
    ASSERT_TRUE(image.LoadFromFile(dir.PathOf(files[0]).c_str()));
    ASSERT_EQ(image.GetWidth(), 61);
    ASSERT_EQ(image.GetHeight(), 37);
    const size_t stride = BmpImage::RowStride(61);
    ASSERT_EQ(stride, 184u);
    int wrong = 0;
    for (int y = 0; y < 37; ++y) {
        // Row 0 is the bottom one both in the loaded image and in GL, so y needs no flipping.
        const unsigned char* row = image.GetPixels() + y * stride;
        for (int x = 0; x < 61; ++x) {
            int want[3] = {10, 20, 30};
            if (x == 5) want[0] = 0, want[1] = 0, want[2] = 255;
            if (x == 0 && y == 0) want[0] = 255, want[1] = 0, want[2] = 0;
            if (x == 60 && y == 36) want[0] = 0, want[1] = 255, want[2] = 0;
            // Counts every wrong channel but describes only the first five, since a broken capture
            // could produce up to 6771 messages (61 * 37 * 3).
            for (int k = 0; k < 3; ++k)
                if (row[3 * x + k] != want[k] && wrong++ < 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << k << " is "
                                  << int(row[3 * x + k]) << ", not " << want[k];
        }
        // 61 pixels take 183 bytes, so index 183 is the single padding byte of each row and must
        // be zero, not leftover memory.
        EXPECT_EQ(row[183], 0) << "padding of row " << y;
    }
    EXPECT_EQ(wrong, 0);
}
