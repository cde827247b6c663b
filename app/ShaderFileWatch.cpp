// The frame loop's watch on the two shader files: a stat of each every quarter second.
#include "app/ShaderFileWatch.h"
#include "resets/ResetRegistry.h"

#include <string>
#include <vector>

#include "scene/ShaderReload.h"
#include "watch/SaveWatch.h"

namespace {

struct Watched {
    bool started = false;             // stamps taken of these files
    std::vector<std::string> files;   // the files the latest build read
    SaveWatch watch;
    int serial = 0;                   // of the build the latest poll saw
    double nextPoll = 0.0;
};
Watched watched;

std::vector<FileStamp> stampsOf(const std::vector<std::string>& files)
{
    std::vector<FileStamp> stamps;
    for (const std::string& file : files) stamps.push_back(fileStampOf(file));
    return stamps;
}

}  // namespace

void pollShaderFiles(double now)
{
    if (!reloadShadersOnSave) {
        watched.started = false;
        return;
    }
    if (watched.started && now < watched.nextPoll) return;
    watched.nextPoll = now + shaderPollInterval;

    const ShaderReloadResult& last = lastShaderReloadResult();
    const std::vector<std::string> files{last.lumaKitFile, last.demoFile};
    const std::vector<FileStamp> stamps = stampsOf(files);
    // A first look, or F5 found the files elsewhere: these stamps are where it starts from.
    if (!watched.started || files != watched.files) {
        watched.started = true;
        watched.files = files;
        watched.watch = SaveWatch{stamps, false};
        watched.serial = last.serial;
        return;
    }
    const SavePoll poll = pollSaves(watched.watch, stamps, last.serial != watched.serial);
    watched.watch = poll.next;
    watched.serial = last.serial;
    if (poll.read) watched.serial = reloadShaderPrograms().serial;
}

void resetShaderFileWatchState() { watched = Watched{}; }

namespace {
const ResetRegistration registration("app/ShaderFileWatch", resetShaderFileWatchState);
}
