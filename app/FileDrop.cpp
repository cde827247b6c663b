// openDroppedFile: one opener for each kind of file, chosen by the name's ending.
#include "app/FileDrop.h"

#include <cctype>
#include <cstdio>

#include "setup/SetupFile.h"

namespace {

struct Opener {
    const char* extension;  // lower case, with the dot
    bool (*open)(const std::string& path);
};

const Opener openers[] = {
    {".json", loadSetupFile},
};

bool endsWith(const std::string& name, const std::string& extension)
{
    if (name.size() < extension.size()) return false;
    for (size_t i = 0; i < extension.size(); i++) {
        const unsigned char c = static_cast<unsigned char>(name[name.size() - extension.size() + i]);
        if (std::tolower(c) != extension[i]) return false;
    }
    return true;
}

}  // namespace

bool openDroppedFile(const std::string& path)
{
    for (const Opener& opener : openers)
        if (endsWith(path, opener.extension)) return opener.open(path);
    std::fputs((path + ": cannot open this kind of file\n").c_str(), stderr);
    std::fflush(stderr);
    return false;
}

void onFileDrop(GLFWwindow* /*window*/, int count, const char** paths)
{
    for (int i = 0; i < count; i++)
        if (paths[i]) openDroppedFile(paths[i]);
}
