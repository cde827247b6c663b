// displayName: the page's own folders, each with the name its files go by.
#include "data/DisplayName.h"

#include <cstring>

#include "data/PrintableText.h"

namespace {

bool startsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The file name after the folder prefix and, for the drop folders, "N/": empty when the
// path is not of that shape.
std::string nameUnder(const std::string& path, const char* folder, bool numbered)
{
    if (!startsWith(path, folder)) return std::string();
    size_t at = std::strlen(folder);
    if (numbered) {
        const size_t digits = at;
        while (at < path.size() && path[at] >= '0' && path[at] <= '9') at++;
        if (at == digits || at >= path.size() || path[at] != '/') return std::string();
        at++;
    }
    const std::string name = path.substr(at);
    return name.find('/') == std::string::npos ? name : std::string();
}

}  // namespace

std::string browserDisplayName(const std::string& path)
{
    if (path == "/setups/from-link.json") return "the link's setup";
    if (path == "/session/setup.json") return "your last session's setup";
    std::string name = nameUnder(path, "/dropped/", true);
    if (name.empty()) name = nameUnder(path, "/session/", true);
    if (name.empty()) name = nameUnder(path, "/setups/", false);
    return printableText(name.empty() ? path : name);
}

std::string displayName(const std::string& path)
{
#ifdef __EMSCRIPTEN__
    return browserDisplayName(path);
#else
    return printableText(path);
#endif
}

const char* displayName(const char* path, std::string& storage)
{
#ifdef __EMSCRIPTEN__
    storage = browserDisplayName(path ? path : "");
    return storage.c_str();
#else
    // Only a path that holds a byte to escape is copied.
    if (!path || !needsEscaping(path)) return path;
    storage = printableText(path);
    return storage.c_str();
#endif
}
