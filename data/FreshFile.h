// Writing a new file under the first free name of a series, never over a file that exists.
#pragma once

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

// "PREFIXYYYYMMDD-HHMMSS.EXTENSION" for the given local time; copy 2 and on add "-2", "-3"...
// before the extension.
std::string timestampedFileName(const char* prefix, const std::tm& localTime, int copy,
                                const char* extension);

struct FreshFileResult {
    bool ok = false;
    std::string name;         // the name written, or the one that failed
    const char* failedStep = "create";  // "create" or "write" when not ok
    int error = 0;            // errno of the failed step
};

// Creates nameOf(1), or the first of nameOf(2), nameOf(3)... (up to 999) that does not exist
// yet, in the working directory, and hands it to write, which gives false when not everything
// went out. The file is created exclusively: an existing file, or a link of that name, is never
// written through. A file whose writing failed is removed.
FreshFileResult writeFreshFile(const std::function<std::string(int copy)>& nameOf,
                               const std::function<bool(std::FILE*)>& write);
