// openRegularFile: open without blocking, fstat, refuse anything but a regular file.
#include "data/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Checks the descriptor it has opened, not the name, so the file tested is the file returned.
FILE* openRegularFile(const char* fileName, int64_t* size)
{
    const int fd = open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info;
    FILE* file = nullptr;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0)
        file = fdopen(fd, "rb");
    // No stream owns the descriptor yet, so a failed check must close it here.
    if (!file) {
        close(fd);
        return nullptr;
    }
    if (size) *size = int64_t(info.st_size);
    return file;
}
