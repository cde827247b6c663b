// Writes diagnostics to standard error and keeps a copy while a capture runs; writes the
// console text to standard output.
#include "diagnostics/DiagnosticSink.h"
#include "resets/ResetRegistry.h"

#include <cstdio>

namespace {

// While this is set, WriteParts and WriteToStdout also append to captured; WriteConsoleParts never
// does, so console text stays out of a capture.
bool capturing = false;
std::string captured;

}  // namespace

void DiagnosticSink::Write(std::string_view text) { WriteParts({text}); }

// The parts go out one after another with a single flush at the end, so callers need not join them
// into one string first.
void DiagnosticSink::WriteParts(std::initializer_list<std::string_view> parts)
{
    for (std::string_view text : parts) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        if (capturing) captured.append(text);
    }
    std::fflush(stderr);
}

void DiagnosticSink::WriteLine(std::string_view line) { WriteParts({line, "\n"}); }

void DiagnosticSink::WriteToStdout(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    if (capturing) captured.append(text);
}

void DiagnosticSink::WriteConsole(std::string_view text) { WriteConsoleParts({text}); }

void DiagnosticSink::WriteConsoleParts(std::initializer_list<std::string_view> parts)
{
    for (std::string_view text : parts) std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// Captures do not nest: a second call drops what the first had gathered and starts again.
void DiagnosticSink::BeginCapture()
{
    captured.clear();
    capturing = true;
}

std::string DiagnosticSink::EndCapture()
{
    capturing = false;
    std::string text;
    // The swap hands the text over without copying it and leaves captured empty for the next
    // capture.
    text.swap(captured);
    return text;
}

void resetDiagnosticSinkState()
{
    capturing = false;
    captured.clear();
}

namespace {
const ResetRegistration registration("diagnostics/DiagnosticSink", resetDiagnosticSinkState);
}
