// Console output: consolePrint to standard output and onGlfwError to standard error, both
// through the diagnostics channel (DiagnosticSink).
#pragma once

// printf-style output to standard output.
void consolePrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// GLFW error callback: writes the description to standard error as it is, no newline added.
void onGlfwError(int errorCode, const char* description);
