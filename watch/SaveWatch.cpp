// The poll-by-poll decision of SaveWatch.h, a pure function of the stamps.
#include "watch/SaveWatch.h"

#include <algorithm>

SavePoll pollSaves(const SaveWatch& watch, const std::vector<FileStamp>& now, bool filesReadMeanwhile)
{
    SavePoll poll;
    poll.next.stamps = now;
    if (now != watch.stamps) {
        // Still changing, or just changed: wait until a poll finds it at rest.
        poll.next.changed = true;
        return poll;
    }
    const bool allThere = std::all_of(now.begin(), now.end(), [](const FileStamp& s) { return s.exists; });
    if (!watch.changed || filesReadMeanwhile) return poll;
    if (!allThere) {
        poll.next.changed = true;  // read once the missing file is back
        return poll;
    }
    poll.read = true;
    return poll;
}
