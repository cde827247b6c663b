// When a poll of the files' stamps decides to read them again, and what a stat gives for the
// ways a file is saved.
#include "watch/SaveWatch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/shaders/TempDir.h"

namespace {

FileStamp stamp(unsigned long long inode, long long size, long long modifiedNs)
{
    FileStamp s;
    s.exists = true;
    s.device = 2049;
    s.inode = inode;
    s.size = size;
    s.modifiedNs = modifiedNs;
    return s;
}

const FileStamp a = stamp(10, 500, 1000);
const FileStamp renamedOver = stamp(11, 500, 1000);  // a new file renamed over the old: the same size and time
const FileStamp writtenInPlace = stamp(10, 500, 1001);  // one nanosecond later
const FileStamp grown = stamp(10, 620, 1000);
const FileStamp gone;
const FileStamp other = stamp(20, 900, 5000);

TEST(SaveWatch, PollDecidesWhenToRead)
{
    struct Case {
        const char* label;
        SaveWatch before;
        std::vector<FileStamp> now;
        bool readMeanwhile;
        bool read, changed;
    };
    const Case cases[] = {
        {"nothing happened", {{a, other}, false}, {a, other}, false, false, false},
        {"renamed over: noted, not read yet", {{a, other}, false}, {renamedOver, other}, false, false, true},
        {"written in place: noted", {{a, other}, false}, {writtenInPlace, other}, false, false, true},
        {"the second file changed", {{a, other}, false}, {a, grown}, false, false, true},
        {"at rest one poll after the change: read", {{renamedOver, other}, true}, {renamedOver, other}, false,
         true, false},
        {"still being written: wait", {{writtenInPlace, other}, true}, {grown, other}, false, false, true},
        {"deleted: noted", {{a, other}, false}, {gone, other}, false, false, true},
        {"still missing: wait for it", {{gone, other}, true}, {gone, other}, false, false, true},
        {"back: noted", {{gone, other}, true}, {a, other}, false, false, true},
        {"F5 read it at rest: no second reading", {{renamedOver, other}, true}, {renamedOver, other}, true,
         false, false},
        {"changed again after F5: noted", {{a, other}, false}, {grown, other}, true, false, true},
        {"F5 with nothing pending", {{a, other}, false}, {a, other}, true, false, false},
    };
    for (const Case& c : cases) {
        const SavePoll poll = pollSaves(c.before, c.now, c.readMeanwhile);
        EXPECT_EQ(poll.read, c.read) << c.label;
        EXPECT_EQ(poll.next.changed, c.changed) << c.label;
        EXPECT_EQ(poll.next.stamps, c.now) << c.label;
    }
}

// A save seen through a run of polls: the file grows over two polls, rests, is read once.
TEST(SaveWatch, AFileWrittenOverSeveralPollsIsReadOnceAtRest)
{
    const std::vector<std::vector<FileStamp>> polls = {{a}, {writtenInPlace}, {grown}, {grown}, {grown}, {grown}};
    SaveWatch watch{{a}, false};
    std::string reads;
    for (const auto& now : polls) {
        const SavePoll poll = pollSaves(watch, now, false);
        reads += poll.read ? 'R' : '.';
        watch = poll.next;
    }
    EXPECT_EQ(reads, "...R..");
}

TEST(FileStamp, WhatStatGivesForEachKindOfSave)
{
    TempDir dir;
    const std::string file = dir.Write("f.glsl", "first");
    EXPECT_FALSE(fileStampOf(dir.PathOf("missing.glsl")).exists);
    EXPECT_FALSE(fileStampOf("").exists);
    const FileStamp first = fileStampOf(file);
    EXPECT_TRUE(first.exists);
    EXPECT_EQ(first.size, 5);
    EXPECT_EQ(fileStampOf(file), first) << "nothing changed";

    // The same bytes in a new file renamed over the old: only the inode tells.
    const std::string fresh = dir.Write("f.glsl.new", "first");
    ASSERT_EQ(std::rename(fresh.c_str(), file.c_str()), 0);
    const FileStamp renamed = fileStampOf(file);
    EXPECT_NE(renamed.inode, first.inode);
    EXPECT_NE(renamed, first);

    // Written in place, longer: the same inode, another size.
    std::ofstream(file, std::ios::binary | std::ios::app) << " and more";
    const FileStamp appended = fileStampOf(file);
    EXPECT_EQ(appended.inode, renamed.inode);
    EXPECT_EQ(appended.size, 14);
}

}  // namespace
