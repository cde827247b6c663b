// What stat says of a file, enough to tell that it was saved again.
#pragma once

#include <string>

// Where the file is (its device and inode: a save that writes a new file and renames it over
// the old one gives a new inode), its size and its modification time to the nanosecond (an
// in-place write changes them). A file that stat cannot reach does not exist, whatever the reason.
struct FileStamp {
    bool exists = false;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modifiedNs = 0;
};

bool operator==(const FileStamp& a, const FileStamp& b);
bool operator!=(const FileStamp& a, const FileStamp& b);

// One stat of path, following links (a link's target is the file that is edited).
FileStamp fileStampOf(const std::string& path);
