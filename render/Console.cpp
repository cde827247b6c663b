// consolePrint and the GLFW error callback, both through the diagnostics channel.
#include "render/Console.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "diagnostics/DiagnosticSink.h"

void consolePrint(const char* format, ...)
{
    // Formatted into a buffer on the stack, or on the heap for a longer text, then written
    // and flushed at once, so that the console text keeps its order with standard error, also
    // when both go to one pipe.
    char small[512];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (length >= 0 && static_cast<std::size_t>(length) < sizeof small) {
        DiagnosticSink::WriteConsole(std::string_view(small, static_cast<std::size_t>(length)));
    } else if (length > 0) {
        std::string large(static_cast<std::size_t>(length) + 1, '\0');
        std::vsnprintf(large.data(), large.size(), format, again);
        DiagnosticSink::WriteConsole(std::string_view(large.data(), static_cast<std::size_t>(length)));
    }
    va_end(again);
}

void onGlfwError(int /*errorCode*/, const char* description)
{
    // GLFW's text is data, never a format.
    if (description) DiagnosticSink::Write(description);
}
