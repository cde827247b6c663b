// toGlslEs: the version line of the desktop shaders turned into GLSL ES 3.00 with precisions.
#include "webgl/GlslVersion.h"

#include <cstddef>

const char* const glslEsVersionLine = "#version 300 es";
const char* const glslEsPrecisions =
    "precision highp float; precision highp int; precision highp sampler2D; ";

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The text of line [begin, end) without leading blanks and a trailing carriage return.
std::string trimmedLine(const std::string& s, size_t begin, size_t end)
{
    while (begin < end && isBlank(s[begin])) ++begin;
    if (end > begin && s[end - 1] == '\r') --end;
    while (end > begin && isBlank(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

// End of the line that starts at begin (the index of its '\n', or the text's size).
size_t lineEnd(const std::string& s, size_t begin)
{
    const size_t end = s.find('\n', begin);
    return end == std::string::npos ? s.size() : end;
}

}  // namespace

std::string toGlslEs(const std::string& source)
{
    for (size_t begin = 0;; begin = lineEnd(source, begin) + 1) {
        const size_t end = lineEnd(source, begin);
        if (trimmedLine(source, begin, end) == "#version 330 core") {
            std::string out = source.substr(0, begin) + glslEsVersionLine + "\n";
            if (end == source.size()) return out + glslEsPrecisions;
            const std::string next = trimmedLine(source, end + 1, lineEnd(source, end + 1));
            out += glslEsPrecisions;
            if (!next.empty() && next[0] == '#') out += "\n";
            return out + source.substr(end + 1);
        }
        if (end == source.size()) return source;
    }
}
