// The tests' GL context, error draining and offscreen framebuffer.
#include "tests/support/GlTestContext.h"

#include <cstdlib>
#include <cstring>

#include "render/GlWindow.h"

namespace {
GLFWwindow* window = nullptr;
// Tells a failed attempt from one not made yet, since window is null in both cases. A failure is
// final for the process.
bool tried = false;
}

// Only the exact value "true" counts: an unset variable, "1" or "TRUE" give false.
bool runningUnderCi()
{
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

bool acquireGlContext()
{
    if (tried) return window != nullptr;
    tried = true;
    if (!glfwInit()) return false;
    window = createCoreWindow(64, 64, "litscene test", false);
    if (!window) return false;
    glfwMakeContextCurrent(window);
    // GLEW loads its entry points from the current context, so this must follow
    // glfwMakeContextCurrent.
    if (glewInit() != GLEW_OK) {
        glfwDestroyWindow(window);
        // Later calls judge success by this pointer, so it must not keep the destroyed window.
        window = nullptr;
        return false;
    }
    // Clears errors raised during set-up so that the first test does not find them.
    takeGlErrors();
    return true;
}

GLFWwindow* glTestWindow() { return window; }

std::vector<GLenum> takeGlErrors()
{
    std::vector<GLenum> errors;
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) errors.push_back(e);
    return errors;
}

// Needs a current context. The new framebuffer is left bound with its viewport set, so a test can
// draw at once.
TestFramebuffer::TestFramebuffer(int w, int h) : width(w), height(h)
{
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    Bind();
}

TestFramebuffer::~TestFramebuffer()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
}

void TestFramebuffer::Bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
}

std::vector<unsigned char> TestFramebuffer::ReadRgba() const
{
    // The cast makes the product a size_t rather than an int; 64 by 64 pixels give 16384 bytes.
    std::vector<unsigned char> out(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // 4 is GL's default pack alignment, put back for later pixel reads.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return out;
}
