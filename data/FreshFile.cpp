// writeFreshFile: the next free name, created exclusively, removed again when writing fails.
#include "data/FreshFile.h"

#include <cerrno>

namespace {

// Enough copies for any number of saves a person can make in one second.
const int maxCopies = 999;

}  // namespace

std::string timestampedFileName(const char* prefix, const std::tm& localTime, int copy,
                                const char* extension)
{
    char stamp[32];
    if (std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &localTime) == 0) stamp[0] = '\0';
    std::string name = std::string(prefix) + stamp;
    if (copy > 1) name += "-" + std::to_string(copy);
    return name + "." + extension;
}

FreshFileResult writeFreshFile(const std::function<std::string(int copy)>& nameOf,
                               const std::function<bool(std::FILE*)>& write)
{
    FreshFileResult result;
    for (int copy = 1; copy <= maxCopies; ++copy) {
        result.name = nameOf(copy);
        // "x": created here or not at all, so no file (or link) that exists is written over.
        std::FILE* file = std::fopen(result.name.c_str(), "wbx");
        if (!file) {
            result.error = errno;
            if (result.error == EEXIST && copy < maxCopies) continue;
            return result;
        }
        errno = 0;
        bool written = write(file);
        int error = errno;
        if (std::fclose(file) != 0 && written) {
            written = false;
            error = errno;
        }
        if (!written) {
            std::remove(result.name.c_str());  // nothing half-written left behind
            result.failedStep = "write";
            result.error = error;
            return result;
        }
        result.ok = true;
        result.failedStep = nullptr;
        return result;
    }
    return result;
}
