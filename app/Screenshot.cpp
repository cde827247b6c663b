// The P key's screenshot: read the frame back, pick a free file name, write the BMP file.
#include "app/Screenshot.h"
#include "resets/ResetRegistry.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "data/FreshFile.h"
#include "diagnostics/DiagnosticSink.h"
#include "image/BmpImage.h"
#include "image/BmpWriter.h"
#include "render/Console.h"
#include "render/GlErrors.h"

namespace {

// Presses not served yet: each frame serves one, so that every press gets a picture.
int pending = 0;

}  // namespace

std::string screenshotFileName(const std::tm& localTime, int copy)
{
    return timestampedFileName("litscene-", localTime, copy, "bmp");
}

std::string saveScreenshot(int width, int height, const unsigned char* bgrRows, const std::tm& when)
{
    const FreshFileResult saved = writeFreshFile(
        [&](int copy) { return screenshotFileName(when, copy); },
        [&](std::FILE* file) { return WriteBmp24(file, width, height, bgrRows); });
    if (!saved.ok) {
        DiagnosticSink::WriteParts({"Screenshot not saved: cannot ", saved.failedStep, " ", saved.name, ": ",
                                    std::strerror(saved.error), ".\n"});
        return std::string();
    }
    consolePrint("Screenshot saved: %s\n", saved.name.c_str());
    return saved.name;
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
        DiagnosticSink::WriteLine("Screenshot not saved: the window shows no pixels.");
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
        DiagnosticSink::WriteLine("Screenshot not saved: the frame could not be read.");
        return;
    }

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    saveScreenshot(width, height, pixels.data(), local);
}

void resetScreenshotState() { pending = 0; }

namespace {
const ResetRegistration registration("app/Screenshot", resetScreenshotState);
}
