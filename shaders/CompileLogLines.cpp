// Reads the line numbers of compiler logs and maps them to shader file lines.
#include "shaders/CompileLogLines.h"

#include <string_view>

namespace {

// Reads a decimal number at pos (at most nine digits, so it fits an int); pos moves past it.
bool readNumber(std::string_view s, size_t& pos, int& value)
{
    const size_t start = pos;
    value = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && pos - start < 9) {
        value = value * 10 + (s[pos] - '0');
        ++pos;
    }
    return pos > start && (pos == s.size() || s[pos] < '0' || s[pos] > '9');
}

bool skip(std::string_view s, size_t& pos, std::string_view text)
{
    if (s.substr(pos, text.size()) != text) return false;
    pos += text.size();
    return true;
}

struct LogLocation {
    int source = 0;
    int line = 0;
    std::string message;  // what follows the location
};

// "N:LINE(COL): message" (Mesa).
bool parseMesa(std::string_view s, LogLocation& at)
{
    size_t pos = 0;
    int column = 0;
    if (!readNumber(s, pos, at.source) || !skip(s, pos, ":") || !readNumber(s, pos, at.line) ||
        !skip(s, pos, "(") || !readNumber(s, pos, column) || !skip(s, pos, "): "))
        return false;
    at.message = std::string(s.substr(pos));
    return true;
}

// "ERROR: N:LINE: message" or "WARNING: N:LINE: message"; the word stays in the message.
bool parseSeverityFirst(std::string_view s, LogLocation& at)
{
    for (std::string_view word : {std::string_view("ERROR: "), std::string_view("WARNING: ")}) {
        size_t pos = 0;
        if (!skip(s, pos, word)) continue;
        if (!readNumber(s, pos, at.source) || !skip(s, pos, ":") || !readNumber(s, pos, at.line) ||
            !skip(s, pos, ": "))
            return false;
        at.message = std::string(word) + std::string(s.substr(pos));
        return true;
    }
    return false;
}

// The text and the line within it that the compiler's location points at; -1 when none.
int locate(const LogLocation& at, const std::vector<ShaderTextOrigin>& texts, int& lineInText)
{
    const int count = static_cast<int>(texts.size());
    if (at.line < 1 || count == 0) return -1;
    if (at.source > 0) {
        // Numbered text by text.
        if (at.source >= count || at.line > texts[at.source].lineCount + 1) return -1;
        lineInText = at.line;
        return at.source;
    }
    // The texts numbered as one: find the text that holds the line.
    int before = 0;
    for (int i = 0; i < count; ++i) {
        if (at.line <= before + texts[i].lineCount) {
            lineInText = at.line - before;
            return i;
        }
        before += texts[i].lineCount;
    }
    // One past the end (an unexpected end of the input): the line after the last text.
    if (at.line != before + 1) return -1;
    lineInText = texts[count - 1].lineCount + 1;
    return count - 1;
}

}  // namespace

std::string translateCompileLog(const std::string& log, const std::vector<ShaderTextOrigin>& texts)
{
    std::string translated;
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        std::string_view line(log.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;

        LogLocation at;
        if (!parseMesa(line, at) && !parseSeverityFirst(line, at)) continue;
        int lineInText = 0;
        const int text = locate(at, texts, lineInText);
        if (text < 0 || texts[text].fileName.empty()) continue;
        translated += texts[text].fileName + ":" +
                      std::to_string(texts[text].firstLine + lineInText - 1) + ": " + at.message + "\n";
    }
    return translated;
}
