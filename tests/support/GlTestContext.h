// The tests' GL context, REQUIRE_GL_CONTEXT, an offscreen framebuffer and output capture.
#pragma once

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// A hidden window with a current OpenGL 3.3 core context and loaded entry points, made once
// per process. False when none can be had (no display, no GL 3.3).
bool acquireGlContext();
GLFWwindow* glTestWindow();
// True when the tests run under CI, where a missing context is a failure, not a skip.
bool runningUnderCi();

// Use at the start of a GL test: fails under CI, skips elsewhere, when there is no context.
#define REQUIRE_GL_CONTEXT()                                                        \
    do {                                                                            \
        if (!acquireGlContext()) {                                                  \
            if (runningUnderCi()) FAIL() << "no OpenGL 3.3 context (CI=true)";      \
            else GTEST_SKIP() << "no OpenGL 3.3 context: set DISPLAY to an X server"; \
        }                                                                           \
    } while (0)

// Reads glGetError until it is clear and returns what was pending, in order.
std::vector<GLenum> takeGlErrors();

// An offscreen RGBA8 colour and depth framebuffer for reading pixels back.
class TestFramebuffer {
public:
    TestFramebuffer(int width, int height);
    ~TestFramebuffer();
    TestFramebuffer(const TestFramebuffer&) = delete;
    TestFramebuffer& operator=(const TestFramebuffer&) = delete;

    // Binds it for drawing and reading and sets the viewport to its size.
    void Bind() const;
    // Rows bottom-up, 4 bytes a pixel.
    std::vector<unsigned char> ReadRgba() const;
    int Width() const { return width; }
    int Height() const { return height; }

private:
    int width, height;
    GLuint fbo = 0, color = 0, depth = 0;
};

// Runs fn with standard output or standard error captured (both stdio and the descriptor)
// and returns what was written.
template <class Fn> std::string captureStdout(Fn fn)
{
    fflush(stdout);
    testing::internal::CaptureStdout();
    fn();
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}
template <class Fn> std::string captureStderr(Fn fn)
{
    fflush(stderr);
    testing::internal::CaptureStderr();
    fn();
    fflush(stderr);
    return testing::internal::GetCapturedStderr();
}
