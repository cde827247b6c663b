// Looks data files up in the working directory, then beside the running program.
#include "data/DataFiles.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Any entry of that name counts, the link itself rather than what it points to: a dangling
// link or a link loop is there, and its reader reports that it cannot be opened.
bool exists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

}  // namespace

std::vector<std::string> dataFolders(const std::string& exePath)
{
    const std::string::size_type slash = exePath.rfind('/');
    if (slash == std::string::npos) return {};
    // "" stands for the root folder: joined with "/name" it names "/name".
    const std::string programFolder = exePath.substr(0, slash);

    std::vector<std::string> folders;
    const std::string::size_type parentSlash = programFolder.rfind('/');
    if (parentSlash != std::string::npos)
        folders.push_back(programFolder.substr(0, parentSlash) + "/share/litscene");
    folders.push_back(programFolder);
    return folders;
}

std::string findDataFile(const std::string& name, const std::string& exePath)
{
    return findDataFileAmong({name}, exePath);
}

std::string findDataFileAmong(const std::vector<std::string>& names, const std::string& exePath)
{
    if (names.empty()) return {};
    // A user's own file in the working directory wins, whatever it holds: a broken one is
    // reported by its reader rather than silently replaced. A full path stands for itself.
    for (const std::string& name : names)
        if (name.empty() || name[0] == '/' || exists(name)) return name;
    for (const std::string& folder : dataFolders(exePath)) {
        for (const std::string& name : names) {
            const std::string candidate = folder + "/" + name;
            if (exists(candidate)) return candidate;
        }
    }
    return names[0];
}

std::string findDataFile(const char* name)
{
    return findDataFile(std::string(name), runningProgramPath());
}

std::string runningProgramPath()
{
    // readlink neither terminates nor says whether the name was cut: grow until it fits.
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return {};
        if (static_cast<size_t>(length) < buffer.size()) {
            buffer.resize(static_cast<size_t>(length));
            return buffer;
        }
        if (buffer.size() >= 65536) return {};
        buffer.resize(buffer.size() * 2);
    }
}
