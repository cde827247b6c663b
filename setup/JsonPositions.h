// Where a value is in JSON text, for messages: the place of a field by its path, as
// "LINE:COLUMN", and the first place nested too deeply to be parsed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One step of a field's path: a member name (which may be empty), or an element index.
struct JsonStep {
    std::string key;
    size_t index = 0;
    bool isIndex = false;
};
using JsonPath = std::vector<JsonStep>;

// Where the value at path starts in valid JSON text (of the member name with ofKey: an unknown
// field is shown at its name). A name given twice counts where it is given last, as the
// parser keeps the last one.
size_t jsonValueAt(const std::string& text, const JsonPath& path, bool ofKey);

// "LINE:COLUMN" of a byte offset: lines from 1, columns from 1 in characters (UTF-8
// continuation bytes do not count).
std::string jsonLineColumn(const std::string& text, size_t offset);

// A setup nests four levels deep; the parser and the values it builds recurse with the
// nesting, so text nested deeper than this is refused before it is parsed.
constexpr int maxJsonNesting = 64;

// Where the text first opens more than maxJsonNesting arrays and objects, or npos.
size_t jsonTooDeepAt(const std::string& text);
