// Standard-error output of the shader manager and the lighting module, with a copy kept on request.
#pragma once

#include <string>
#include <string_view>

// Every diagnostic of the shader manager and the lighting module passes through here. Text
// goes to standard error byte for byte, never through a format, and is flushed at once.
// While a capture runs, a copy is kept too, so that a caller (the shader reload) can show
// exactly what was printed somewhere else as well.
class DiagnosticSink {
public:
    DiagnosticSink() = delete;

    static void Write(std::string_view text);
    // The same for a message that belongs on standard output (an outcome, not an error).
    static void WriteToStdout(std::string_view text);
    // Starts keeping a copy of what is written, from empty (a capture already running restarts).
    static void BeginCapture();
    // Ends the capture and returns its copy.
    static std::string EndCapture();
};
// No capture running and nothing captured (registered as "diagnostics/DiagnosticSink").
void resetDiagnosticSinkState();
