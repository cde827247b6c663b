// The command line: `litscene [--model FILE.obj] [--setup] [FILE]`, --help and --version.
#pragma once

#include <string>

struct CommandLine {
    enum Action { Run, Help, Version, Refuse } action = Run;
    std::string setupFile;  // Run: the setup to start with, empty for none
    std::string modelFile;  // Run: the OBJ model to show, empty for none (after the setup)
    std::string problem;    // Refuse: what is wrong, e.g. "unknown option --fast"
};

// Reads the arguments after the program's name. "--" ends the options, so that a file whose
// name starts with "-" can be given.
CommandLine parseCommandLine(int argc, const char* const* argv);

// --help: the usage lines for the program named `program` and, on the desktop, helpText, to
// standard output through the diagnostics channel.
void printUsage(const char* program);
#ifndef __EMSCRIPTEN__
// The rest of the --help text: options, keys, mouse, and the folders the data files are
// looked for in.
std::string helpText();
#endif

// What main does with the command line before the window opens: prints help, the version
// ("litscene 1.0") or the problem ("PROGRAM: PROBLEM" and a hint, on standard error), through
// the diagnostics channel. Gives the exit status when the program is to end now (0, or 2 for
// a refused command line), else -1.
int handleCommandLine(const CommandLine& line, const char* program);
