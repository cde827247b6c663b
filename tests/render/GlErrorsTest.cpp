// Tests of the GL error texts and checkGlErrors.
#include "render/GlErrors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "render/ChangeCount.h"
#include "tests/support/GlTestContext.h"

TEST(GlErrorText, NamesTheSevenCodesAndNothingElse)
{
    const struct {
        GLenum code;
        const char* text;
    } table[] = {
        {0x0500, "GL_INVALID_ENUM"},
        {0x0501, "GL_INVALID_VALUE"},
        {0x0502, "GL_INVALID_OPERATION"},
        {0x0503, "GL_STACK_OVERFLOW"},
        {0x0504, "GL_STACK_UNDERFLOW"},
        {0x0505, "GL_OUT_OF_MEMORY"},
        {0x0506, "GL_INVALID_FRAMEBUFFER_OPERATION"},
        {0x0507, "Unknown OpenGL error"},  // GL_CONTEXT_LOST
        {0x04FF, "Unknown OpenGL error"},
        {0xFFFF, "Unknown OpenGL error"},
    };
    for (const auto& row : table) {
        EXPECT_STREQ(glErrorText(row.code), row.text) << std::hex << row.code;
    }
}

// Error codes a test hands out one by one, then GL_NO_ERROR, then a code that must not be read.
std::vector<GLenum> scripted;
size_t scriptedNext = 0;
GLenum nextScripted() { return scriptedNext < scripted.size() ? scripted[scriptedNext++] : 0x0502; }

TEST(ReportGlErrors, PrintsOneLinePerCodeInOrderUntilNoError)
{
    scripted = {0x0506, 0x0507, 0x0500, 0x0505, GL_NO_ERROR, 0x0501};
    scriptedNext = 0;
    bool result = false;
    const std::string out = captureStdout([&] { result = reportGlErrors(nextScripted); });
    EXPECT_TRUE(result);
    EXPECT_EQ(out,
              "OpenGL ERROR: GL_INVALID_FRAMEBUFFER_OPERATION.\n"
              "OpenGL ERROR: Unknown OpenGL error.\n"
              "OpenGL ERROR: GL_INVALID_ENUM.\n"
              "OpenGL ERROR: GL_OUT_OF_MEMORY.\n");
    EXPECT_EQ(scriptedNext, 5u);
}

// Real errors raised on purpose, one kind at a time.
TEST(CheckGlErrors, ReportsEachRealErrorWithItsName)
{
    REQUIRE_GL_CONTEXT();
    takeGlErrors();
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);  // no attachment: incomplete
    const struct {
        const char* what;
        std::function<void()> raise;
        const char* line;
    } table[] = {
        {"glEnable(0xFFFF)", [] { glEnable(0xFFFF); }, "OpenGL ERROR: GL_INVALID_ENUM.\n"},
        {"glBindBuffer(bad target)", [] { glBindBuffer(0xFFFF, 0); },
         "OpenGL ERROR: GL_INVALID_ENUM.\n"},
        {"glViewport(negative width)", [] { glViewport(0, 0, -1, 1); },
         "OpenGL ERROR: GL_INVALID_VALUE.\n"},
        {"glBindVertexArray(unknown)", [] { glBindVertexArray(12345); },
         "OpenGL ERROR: GL_INVALID_OPERATION.\n"},
        {"glClear(incomplete framebuffer)",
         [fbo] {
             glBindFramebuffer(GL_FRAMEBUFFER, fbo);
             glClear(GL_COLOR_BUFFER_BIT);
             glBindFramebuffer(GL_FRAMEBUFFER, 0);
         },
         "OpenGL ERROR: GL_INVALID_FRAMEBUFFER_OPERATION.\n"},
    };
    for (const auto& row : table) {
        bool result = false;
        const std::string out = captureStdout([&] {
            row.raise();
            result = checkGlErrors();
        });
        EXPECT_TRUE(result) << row.what;
        EXPECT_EQ(out, row.line) << row.what;
        EXPECT_TRUE(takeGlErrors().empty()) << row.what;
    }
    glDeleteFramebuffers(1, &fbo);
}

TEST(CheckGlErrors, SeveralRealErrorsAtOnceComeOutInOrderAndAreDrained)
{
    REQUIRE_GL_CONTEXT();
    takeGlErrors();
    bool result = false;
    const std::string out = captureStdout([&] {
        glEnable(0xFFFF);
        glViewport(0, 0, -1, 1);
        glBindVertexArray(12345);
        result = checkGlErrors();
    });
    EXPECT_TRUE(result);
    // A GL keeps one flag per error code at most; Mesa keeps only the first error until it is
    // read. Either way what is printed is these lines in this order, from the first one on.
    const std::string all = "OpenGL ERROR: GL_INVALID_ENUM.\n"
                            "OpenGL ERROR: GL_INVALID_VALUE.\n"
                            "OpenGL ERROR: GL_INVALID_OPERATION.\n";
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(all.compare(0, out.size(), out), 0) << out;
    EXPECT_EQ(out.back(), '\n');
    EXPECT_TRUE(takeGlErrors().empty());
}

TEST(CheckGlErrors, NoErrorPrintsNothingAndReturnsFalse)
{
    REQUIRE_GL_CONTEXT();
    takeGlErrors();
    bool result = true;
    const std::string out = captureStdout([&] { result = checkGlErrors(); });
    EXPECT_FALSE(result);
    EXPECT_EQ(out, "");
}

// A paused check asks nothing while the change count stays; a change within the frame lets the
// checks after it ask again, and the error left before the change is printed then. Unpausing
// lets them ask whatever the count.
TEST(CheckGlErrors, PausedUntilTheChangeCountMoves)
{
    REQUIRE_GL_CONTEXT();
    takeGlErrors();
    bool paused = true, afterChange = false, unpaused = false;
    const std::string out = captureStdout([&] {
        setGlErrorChecksPaused(true);
        glEnable(0xFFFF);
        paused = checkGlErrors();
        noteSceneChange();
        afterChange = checkGlErrors();
        setGlErrorChecksPaused(true);
        glViewport(0, 0, -1, 1);
        setGlErrorChecksPaused(false);
        unpaused = checkGlErrors();
    });
    EXPECT_FALSE(paused);
    EXPECT_TRUE(afterChange);
    EXPECT_TRUE(unpaused);
    EXPECT_EQ(out, "OpenGL ERROR: GL_INVALID_ENUM.\nOpenGL ERROR: GL_INVALID_VALUE.\n");
    EXPECT_TRUE(takeGlErrors().empty());
}
