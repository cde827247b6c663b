// One stat call turned into a FileStamp.
#include "watch/FileStamp.h"

#include <sys/stat.h>

// Reduces one stat call to a plain value and compares such values field by field, so a caller
// notices a save when two stamps of the same path differ.
bool operator==(const FileStamp& a, const FileStamp& b)
{
    return a.exists == b.exists && a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modifiedNs == b.modifiedNs;
}

bool operator!=(const FileStamp& a, const FileStamp& b) { return !(a == b); }

FileStamp fileStampOf(const std::string& path)
{
    struct stat info;
    // Each failure gives the same default stamp, so a file missing at two polls compares equal and
    // counts as unchanged.
    if (path.empty() || stat(path.c_str(), &info) != 0) return FileStamp{};
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = static_cast<unsigned long long>(info.st_dev);
    stamp.inode = static_cast<unsigned long long>(info.st_ino);
    stamp.size = static_cast<long long>(info.st_size);
    // Seconds are widened before scaling, so the product is 64-bit: 2 s and 5 ns give 2000000005.
    stamp.modifiedNs = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return stamp;
}
