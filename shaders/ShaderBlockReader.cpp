// GlShaderMgr's reading of code blocks from shader source files into the registry: no GL call.
#include "shaders/GlShaderMgr.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "data/PrintableText.h"
#include "data/RegularFile.h"
#include "shaders/ShaderRecords.h"

namespace {

// Type keywords by type index; the last one names blocks that have no shader type.
const char* const typeKeywords[4] = {"vertexshader", "fragmentshader", "geometryshader", "codeblock"};

void reportTrailer(unsigned long long lineNumber, const char* fileName)
{
    reportShaderLine("     Error on line " + std::to_string(lineNumber) + " of " + printableText(fileName) + ".");
}

bool isWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The word of line that starts at or after pos (empty when there is none); pos moves past it.
std::string_view nextWord(const std::string& line, size_t& pos)
{
    while (pos < line.size() && isWhitespace(line[pos])) ++pos;
    size_t start = pos;
    while (pos < line.size() && !isWhitespace(line[pos])) ++pos;
    return std::string_view(line).substr(start, pos - start);
}

// Whether the first word of line, which starts at pos, starts with prefix (a word itself).
// Looks at no more of the line than the prefix, so text lines cost no word scan.
bool firstWordStartsWith(const std::string& line, size_t pos, std::string_view prefix)
{
    return line.size() - pos >= prefix.size() && line[pos] == prefix[0] &&
           std::memcmp(line.data() + pos, prefix.data(), prefix.size()) == 0;
}

// Reads one line without its "\n" into line; false at the end of the file or on an error.
// The last line counts even without a "\n"; bytes of any value are kept.
class LineReader {
public:
    explicit LineReader(FILE* file) : file(file) {}
    ~LineReader()
    {
        std::free(buffer);
        std::fclose(file);
    }
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool Next(std::string& line)
    {
        const ssize_t length = getline(&buffer, &capacity, file);
        if (length < 0) return false;
        const size_t kept = length > 0 && buffer[length - 1] == '\n' ? size_t(length) - 1 : size_t(length);
        line.assign(buffer, kept);
        return true;
    }
    bool Failed() const { return std::ferror(file) != 0; }

private:
    FILE* file;
    char* buffer = nullptr;
    size_t capacity = 0;
};

}  // namespace

bool GlShaderMgr::LoadShaderSource(const char* fileName)
{
    if (!fileName) fileName = ""; // no name: reported as a file that cannot be opened
    FILE* file = openRegularFile(fileName);
    if (!file) {
        reportShaderLine(std::string("GlShaderMgr::LoadShaderSource: Failed to open shader source file ") +
                   printableText(fileName) + ".");
        return false;
    }
    const size_t blocksBefore = shaderRecords.registry.size();
    bool inside = false;
    unsigned long long lineNumber = 1;
    std::string line;
    LineReader in(file);
    while (in.Next(line)) {
        size_t pos = 0;
        while (pos < line.size() && isWhitespace(line[pos])) ++pos;
        if (firstWordStartsWith(line, pos, "#beginglsl")) {
            if (inside) {
                reportShaderLine("GlShaderMgr::LoadShaderSource: Unexpected #beginglsl while reading source code.");
                reportTrailer(lineNumber, fileName);
                return false;
            }
            nextWord(line, pos); // the begin word itself
            std::string keyword(nextWord(line, pos));
            std::string name(nextWord(line, pos));
            if (!AllocateShdrInfo(keyword, name)) {
                reportTrailer(lineNumber, fileName);
                return false;
            }
            shaderRecords.registry.back().fileName = fileName;
            shaderRecords.registry.back().firstLine = static_cast<int>(lineNumber + 1);
            inside = true;
        } else if (firstWordStartsWith(line, pos, "#endglsl")) {
            if (!inside) {
                reportShaderLine("GlShaderMgr::LoadShaderSource: Unexpected #endglsl encountered.");
                reportTrailer(lineNumber, fileName);
                return false;
            }
            inside = false;
        } else if (inside) {
            std::string& text = shaderRecords.registry.back().source;
            text += line;
            text += '\n';
        }
        ++lineNumber;
    }
    // A file that opens but cannot be read (an I/O error) counts as not openable.
    if (in.Failed()) {
        reportShaderLine(std::string("GlShaderMgr::LoadShaderSource: Failed to open shader source file ") +
                   printableText(fileName) + ".");
        return false;
    }
    if (inside) {
        reportShaderLine("GlShaderMgr::LoadShaderSource: Unexpected EOF encountered, missing #endglsl.");
        reportTrailer(lineNumber, fileName);
        return false;
    }
    if (shaderRecords.registry.size() == blocksBefore) {
        reportShaderLine("GlShaderMgr::LoadShaderSource: File contained no #beginglsl line!");
        reportTrailer(lineNumber, fileName);
        return false;
    }
    return true;
}

bool GlShaderMgr::AllocateShdrInfo(std::string& typeKeyword, const std::string& name)
{
    for (char& c : typeKeyword)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    int type = -1;
    for (int i = 0; i < 4; ++i)
        if (typeKeyword == typeKeywords[i]) type = i;
    if (type < 0) {
        reportShaderLine("GlShaderMgr::AllocateShdrInfo: Invalid shader type name `" + printableText(typeKeyword) + "'.");
        return false;
    }
    if (FindShdrInfo(name) >= 0) {
        reportShaderLine("GlShaderMgr::AllocateShdrInfo: Duplicated shader code block name `" + printableText(name) + "'.");
        return false;
    }
    appendShaderRecord(type, name, 0);
    return true;
}

int GlShaderMgr::FindShdrInfo(const std::string& name)
{
    auto found = shaderRecords.firstWithName.find(name);
    return found == shaderRecords.firstWithName.end() ? -1 : found->second;
}
