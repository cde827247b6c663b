// Tests of consolePrint and the GLFW error callback.
#include "render/Console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "diagnostics/DiagnosticSink.h"
#include "tests/support/GlTestContext.h"

// Runs fn with file descriptor 1 on a fresh file and returns what reached the descriptor,
// without flushing stdio first: text left in the stdio buffer is missing.
template <class Fn> std::string descriptorOutput(Fn fn)
{
    std::fflush(stdout);
    FILE* file = std::tmpfile();
    const int saved = dup(1);
    dup2(fileno(file), 1);
    fn();
    std::string text;
    char buffer[4096];
    const ssize_t n = pread(fileno(file), buffer, sizeof buffer, 0);
    if (n > 0) text.assign(buffer, static_cast<size_t>(n));
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    std::fclose(file);
    return text;
}

TEST(ConsolePrint, FormatsLikePrintfAndReachesStdoutAtOnce)
{
    // A console line must not wait in a buffer while standard error moves on.
    EXPECT_EQ(descriptorOutput([] { consolePrint("%s %d%%\n", "rate", 42); }), "rate 42%\n");
}

TEST(ConsolePrint, ALongTextArrivesWholeAndStaysOutOfTheDiagnosticsCapture)
{
    // Longer than the formatting buffer on the stack; a NUL byte of %c is written as printf does.
    const std::string name(1500, 'n');
    DiagnosticSink::BeginCapture();
    const std::string text = descriptorOutput([&] { consolePrint("[%s] %d%c.\n", name.c_str(), 7, 0); });
    // The console text is standard output's, not part of what a shader reload shows.
    EXPECT_EQ(DiagnosticSink::EndCapture(), "");
    EXPECT_EQ(text, "[" + name + "] 7" + std::string(1, '\0') + ".\n");
}

TEST(OnGlfwError, WritesDescriptionsLiterallyWithNoNewline)
{
    const std::string text = captureStderr([] {
        onGlfwError(0x00010003, "Invalid window hint 0x00012345");
        onGlfwError(0x00010008, "format %s %n %d%%");
        onGlfwError(0x00010001, nullptr);
    });
    EXPECT_EQ(text, "Invalid window hint 0x00012345format %s %n %d%%");
}
