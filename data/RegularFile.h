// Opening an input file only when it is a regular file, without waiting on a FIFO.
#pragma once

#include <cstdint>
#include <cstdio>

// Opens fileName for reading, or gives nullptr. The open does not wait for a writer (a FIFO),
// and anything but a regular file (FIFO, device, folder) is refused before a byte is read.
// When size is given it receives the file's length.
FILE* openRegularFile(const char* fileName, int64_t* size = nullptr);

// Closes a file a std::unique_ptr holds: std::unique_ptr<FILE, FileCloser>.
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
