// Where a value is in JSON text: a walk over valid text that skips values without parsing
// them, following a field's path member by member.
#include "setup/JsonPositions.h"

#include <nlohmann/json.hpp>

namespace {

size_t skipSpace(const std::string& t, size_t i)
{
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) i++;
    return i;
}

// i at the opening quote; the index after the closing one.
size_t skipString(const std::string& t, size_t i)
{
    for (i++; i < t.size() && t[i] != '"'; i++)
        if (t[i] == '\\') i++;
    return i + 1;
}

// i at the start of a value of valid JSON; the index after it. Nesting is counted, not
// recursed into.
size_t skipValue(const std::string& t, size_t i)
{
    int depth = 0;
    do {
        if (i >= t.size()) return i;
        const char c = t[i];
        if (c == '"') {
            i = skipString(t, i);
        } else if (c == '{' || c == '[') {
            depth++;
            i++;
        } else if (c == '}' || c == ']') {
            depth--;
            i++;
        } else if (depth > 0) {
            i++;
        } else {
            while (i < t.size() && t[i] != ',' && t[i] != '}' && t[i] != ']' && t[i] != ' ' &&
                   t[i] != '\t' && t[i] != '\n' && t[i] != '\r')
                i++;
        }
    } while (depth > 0);
    return i;
}

// The member name between start and end, unescaped; empty when it is not one.
std::string memberName(const std::string& t, size_t start, size_t end)
{
    const nlohmann::json name = nlohmann::json::parse(t.begin() + static_cast<long>(start),
                                                      t.begin() + static_cast<long>(end), nullptr, false);
    return name.is_string() ? name.get<std::string>() : std::string();
}

}  // namespace

size_t jsonValueAt(const std::string& t, const JsonPath& path, bool ofKey)
{
    size_t i = skipSpace(t, 0);
    size_t keyAt = i;
    for (const JsonStep& step : path) {
        if (i >= t.size()) return 0;
        if (!step.isIndex) {
            if (t[i] != '{') return i;
            size_t found = std::string::npos;
            i = skipSpace(t, i + 1);
            while (i < t.size() && t[i] == '"') {
                const size_t nameStart = i;
                i = skipString(t, i);
                const bool match = memberName(t, nameStart, i) == step.key;
                i = skipSpace(t, i);
                i = skipSpace(t, i + 1);  // past ':'
                if (match) {
                    found = i;
                    keyAt = nameStart;
                }
                i = skipSpace(t, skipValue(t, i));
                if (i < t.size() && t[i] == ',') i = skipSpace(t, i + 1);
            }
            if (found == std::string::npos) return i;
            i = found;
        } else {
            if (t[i] != '[') return i;
            i = skipSpace(t, i + 1);
            for (size_t n = 0; n < step.index && i < t.size(); n++) {
                i = skipSpace(t, skipValue(t, i));
                if (i < t.size() && t[i] == ',') i = skipSpace(t, i + 1);
            }
            keyAt = i;
        }
    }
    return ofKey ? keyAt : i;
}

std::string jsonLineColumn(const std::string& t, size_t offset)
{
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < t.size(); i++) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == '\n') {
            line++;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            column++;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

size_t jsonTooDeepAt(const std::string& t)
{
    int depth = 0;
    for (size_t i = 0; i < t.size(); i++) {
        const char c = t[i];
        if (c == '"') {
            i = skipString(t, i) - 1;
        } else if (c == '[' || c == '{') {
            if (++depth > maxJsonNesting) return i;
        } else if (c == ']' || c == '}') {
            depth--;
        }
    }
    return std::string::npos;
}
