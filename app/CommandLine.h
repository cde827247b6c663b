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

// The --help text: usage, options, keys, mouse, and the folders the data files are looked for
// in, for the program named `program`.
std::string usageText(const char* program);
// "litscene 1.0\n".
std::string versionText(const char* program);

// What main does with the command line before the window opens: prints help, the version or
// the problem ("PROGRAM: PROBLEM" and a hint, on standard error), through the diagnostics
// channel. Gives the exit status when the program is to end now (0, or 2 for a refused
// command line), else -1.
int handleCommandLine(const CommandLine& line, const char* program);
