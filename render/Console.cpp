// consolePrint and the GLFW error callback.
#include "render/Console.h"

#include <cstdarg>
#include <cstdio>

#include "diagnostics/DiagnosticSink.h"

void consolePrint(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    // Flushed at once so that the console text keeps its order with standard error, also
    // when both go to one pipe.
    std::fflush(stdout);
}

void onGlfwError(int /*errorCode*/, const char* description)
{
    // GLFW's text is data, never a format.
    if (description) DiagnosticSink::Write(description);
}
