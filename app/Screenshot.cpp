// The P key's screenshot: read the frame back, pick a free file name, write the BMP file.
#include "app/Screenshot.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "image/BmpImage.h"
#include "image/BmpWriter.h"
#include "render/Console.h"
#include "render/GlErrors.h"

namespace {

// Presses not served yet: each frame serves one, so that every press gets a picture.
int pending = 0;

// Enough copies for any number of presses a person can make in one second.
const int maxCopies = 999;

void reportFailure(const char* what, const std::string& name, int error)
{
    std::fprintf(stderr, "Screenshot not saved: cannot %s %s: %s.\n", what, name.c_str(),
                 std::strerror(error));
    std::fflush(stderr);
}

}  // namespace

std::string screenshotFileName(const std::tm& localTime, int copy)
{
    char stamp[32];
    if (std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &localTime) == 0) stamp[0] = '\0';
    std::string name = std::string("litscene-") + stamp;
    if (copy > 1) name += "-" + std::to_string(copy);
    return name + ".bmp";
}

std::string saveScreenshot(int width, int height, const unsigned char* bgrRows, const std::tm& when)
{
    for (int copy = 1; copy <= maxCopies; ++copy) {
        const std::string name = screenshotFileName(when, copy);
        // "x": created here or not at all, so no file (or link) that exists is written over.
        std::FILE* file = std::fopen(name.c_str(), "wbx");
        if (!file) {
            const int error = errno;
            if (error == EEXIST && copy < maxCopies) continue;
            reportFailure("create", name, error);
            return std::string();
        }
        bool written = WriteBmp24(file, width, height, bgrRows);
        int error = errno;
        if (std::fclose(file) != 0 && written) {
            written = false;
            error = errno;
        }
        if (!written) {
            std::remove(name.c_str());  // no half-written picture left behind
            reportFailure("write", name, error);
            return std::string();
        }
        consolePrint("Screenshot saved: %s\n", name.c_str());
        return name;
    }
    return std::string();
}

void requestScreenshot() { ++pending; }

bool screenshotRequested() { return pending > 0; }

void takeRequestedScreenshot(GLFWwindow* window)
{
    if (pending == 0) return;
    --pending;
    if (!window) return;  // nothing on screen to read

    int width = 0, height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    if (width <= 0 || height <= 0) {
        std::fputs("Screenshot not saved: the window shows no pixels.\n", stderr);
        std::fflush(stderr);
        return;
    }
    std::vector<unsigned char> pixels(BmpImage::RowStride(width) * static_cast<size_t>(height));

    // The default framebuffer's back buffer, rows padded to 4 bytes as a BMP file has them;
    // the state touched here is put back as it was.
    GLint readFramebuffer = 0, readBuffer = 0, packAlignment = 0, packBuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &packBuffer);
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_BGR, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glReadBuffer(static_cast<GLenum>(readBuffer));
    glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(packBuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    if (checkGlErrors()) {
        std::fputs("Screenshot not saved: the frame could not be read.\n", stderr);
        std::fflush(stderr);
        return;
    }

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    saveScreenshot(width, height, pixels.data(), local);
}
