// displayName: the page's own folders, each with the name its files go by.
#include "data/DisplayName.h"

#include <cstdio>
#include <cstring>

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

std::string withoutControls(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string browserDisplayName(const std::string& path)
{
    if (path == "/setups/from-link.json") return "the link's setup";
    if (path == "/session/setup.json") return "your last session's setup";
    std::string name = nameUnder(path, "/dropped/", true);
    if (name.empty()) name = nameUnder(path, "/session/", true);
    if (name.empty()) name = nameUnder(path, "/setups/", false);
    return withoutControls(name.empty() ? path : name);
}

std::string displayName(const std::string& path)
{
#ifdef __EMSCRIPTEN__
    return browserDisplayName(path);
#else
    return path;
#endif
}

const char* displayName(const char* path, std::string& storage)
{
#ifdef __EMSCRIPTEN__
    storage = browserDisplayName(path ? path : "");
    return storage.c_str();
#else
    (void)storage;
    return path;
#endif
}
