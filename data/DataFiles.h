// Finds the demo's data files: the working directory first, then the program's data folders.
#pragma once

#include <string>
#include <vector>

// The folders searched after the working directory, for a program at exePath (a full path):
// "<prefix>/share/litscene" for a program in "<prefix>/bin" (an installed program), then the
// program's own folder (the build tree keeps the programs and their data together).
// Empty when exePath names no folder.
std::vector<std::string> dataFolders(const std::string& exePath);

// name itself when an entry of that name exists in the working directory (or name is a full
// path); else the full name in the first of dataFolders(exePath) that holds one; else name
// unchanged, so that the reader reports the file as missing under its own name. Any entry
// counts, a broken or looping link too: the reader then reports it, and no later copy is used.
std::string findDataFile(const std::string& name, const std::string& exePath);

// The same for a file that may have several names (a picture as .bmp, .png, ...): in each
// place in turn, the first of names that exists there; names[0] when none does anywhere.
std::string findDataFileAmong(const std::vector<std::string>& names, const std::string& exePath);

// The same for the running program, located through /proc/self/exe.
std::string findDataFile(const char* name);

// The running program's full path from /proc/self/exe; empty when it cannot be read.
std::string runningProgramPath();
