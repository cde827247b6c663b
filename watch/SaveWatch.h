// Deciding, poll by poll, when a set of files has been saved and is ready to be read again.
#pragma once

#include <vector>

#include "watch/FileStamp.h"

// What the watch knows between two polls.
struct SaveWatch {
    std::vector<FileStamp> stamps;  // of each file at the latest poll
    bool changed = false;           // a change seen since the files were last read
};

// What one poll decides: the watch for the next poll, and whether to read the files now.
struct SavePoll {
    SaveWatch next;
    bool read = false;
};

// One poll, from the watch and the stamps the files have now. A change (any stamp differs
// from the latest poll's, a file gone or back included) is only noted: the files are read at
// the first poll after it that finds every stamp as it was (so a file still being written is
// never read) and every file there (a file deleted and written again counts once it is back).
// filesReadMeanwhile: the files were read since the latest poll by other means (a key), which
// read them as they are now, so a change already noted needs no second reading.
SavePoll pollSaves(const SaveWatch& watch, const std::vector<FileStamp>& now, bool filesReadMeanwhile);
