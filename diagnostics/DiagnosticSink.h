// The program's one diagnostics channel: standard error, with a copy kept on request.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The program's diagnostics pass through here: the shader manager's and the lighting
// module's, GLFW's errors, and the refusals of setups, dropped files, pictures and
// screenshots, the BMP reader's, the mesh buffers', the models' and the command line's.
// Text goes to standard error byte for byte, never through a format, and is flushed at
// once. While a capture runs, a copy is kept too, so that a caller (the shader reload) can
// show exactly what was printed somewhere else as well. The console text (the start-up
// banner, its failures, the GL error lines: consolePrint's) goes to standard output through
// WriteConsole, which no capture keeps. Nothing else in the program writes to either stream.
class DiagnosticSink {
public:
    DiagnosticSink() = delete;

    static void Write(std::string_view text);
    // The parts one after another, flushed once: a message put together without allocating.
    static void WriteParts(std::initializer_list<std::string_view> parts);
    // The same with a "\n" after it.
    static void WriteLine(std::string_view line);
    // The same for a message that belongs on standard output (an outcome, not an error).
    static void WriteToStdout(std::string_view text);
    // Console text (consolePrint's, --help's) to standard output, flushed, never captured.
    static void WriteConsole(std::string_view text);
    // The parts one after another, flushed once.
    static void WriteConsoleParts(std::initializer_list<std::string_view> parts);
    // Starts keeping a copy of what is written, from empty (a capture already running restarts).
    static void BeginCapture();
    // Ends the capture and returns its copy.
    static std::string EndCapture();
};
// No capture running and nothing captured (registered as "diagnostics/DiagnosticSink").
void resetDiagnosticSinkState();
