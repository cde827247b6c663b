// GlShaderMgr: reading code blocks, compiling shaders from blocks, linking programs.
#include "shaders/GlShaderMgr.h"
#include "resets/ResetRegistry.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "data/PrintableText.h"
#include "data/RegularFile.h"
#include "diagnostics/DiagnosticSink.h"
#include "shaders/CompileLogLines.h"

namespace {

// Type keywords by type index; the last one names blocks that have no shader type.
const char* const typeKeywords[4] = {"vertexshader", "fragmentshader", "geometryshader", "codeblock"};
const GLenum glShaderTypes[3] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER, GL_GEOMETRY_SHADER};
const int noShaderType = 3;

std::vector<ShdrInfo> registry;
// Index of the first record with each name, so that a begin line costs no walk over the
// registry. Unnamed records are listed under "" like any other name.
std::unordered_map<std::string, int> firstWithName;
std::vector<GLuint> programs;

// The registry of the files as they were read before a reload began.
struct SetAside {
    bool active = false;
    std::vector<ShdrInfo> registry;
    std::unordered_map<std::string, int> firstWithName;
    std::vector<GLuint> programs;
};
SetAside setAside;

void (*programDeleted)(GLuint) = nullptr;

void deleteProgram(GLuint program)
{
    if (programDeleted) programDeleted(program);
    glDeleteProgram(program);
}

// Deletes every shader object held by records and every program of the list.
void deleteObjects(const std::vector<ShdrInfo>& records, const std::vector<GLuint>& programList)
{
    for (const ShdrInfo& info : records)
        if (info.shader != 0) glDeleteShader(info.shader);
    for (GLuint program : programList) deleteProgram(program);
}

void appendRecord(int type, const std::string& name, GLuint shader)
{
    firstWithName.emplace(name, static_cast<int>(registry.size()));
    ShdrInfo info;
    info.type = type;
    info.name = name;
    info.shader = shader;
    registry.push_back(std::move(info));
}

// Writes text to standard error as it is (logs may span lines), flushed at once. Names from a
// file (the file's own, its blocks', its type words) are passed through printableText first.
void report(const std::string& text) { DiagnosticSink::Write(text); }

void reportLine(const std::string& text) { report(text + "\n"); }

void reportTrailer(unsigned long long lineNumber, const char* fileName)
{
    reportLine("     Error on line " + std::to_string(lineNumber) + " of " + printableText(fileName) + ".");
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

std::string joinNames(int count, const char* const names[])
{
    std::string joined;
    for (int i = 0; i < count; ++i) {
        if (i > 0) joined += ", ";
        joined += names[i];
    }
    return joined;
}

} // namespace

bool GlShaderMgr::LoadShaderSource(const char* fileName)
{
    if (!fileName) fileName = ""; // no name: reported as a file that cannot be opened
    FILE* file = openRegularFile(fileName);
    if (!file) {
        reportLine(std::string("GlShaderMgr::LoadShaderSource: Failed to open shader source file ") +
                   printableText(fileName) + ".");
        return false;
    }
    const size_t blocksBefore = registry.size();
    bool inside = false;
    unsigned long long lineNumber = 1;
    std::string line;
    LineReader in(file);
    while (in.Next(line)) {
        size_t pos = 0;
        while (pos < line.size() && isWhitespace(line[pos])) ++pos;
        if (firstWordStartsWith(line, pos, "#beginglsl")) {
            if (inside) {
                reportLine("GlShaderMgr::LoadShaderSource: Unexpected #beginglsl while reading source code.");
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
            registry.back().fileName = fileName;
            registry.back().firstLine = static_cast<int>(lineNumber + 1);
            inside = true;
        } else if (firstWordStartsWith(line, pos, "#endglsl")) {
            if (!inside) {
                reportLine("GlShaderMgr::LoadShaderSource: Unexpected #endglsl encountered.");
                reportTrailer(lineNumber, fileName);
                return false;
            }
            inside = false;
        } else if (inside) {
            std::string& text = registry.back().source;
            text += line;
            text += '\n';
        }
        ++lineNumber;
    }
    // A file that opens but cannot be read (an I/O error) counts as not openable.
    if (in.Failed()) {
        reportLine(std::string("GlShaderMgr::LoadShaderSource: Failed to open shader source file ") +
                   printableText(fileName) + ".");
        return false;
    }
    if (inside) {
        reportLine("GlShaderMgr::LoadShaderSource: Unexpected EOF encountered, missing #endglsl.");
        reportTrailer(lineNumber, fileName);
        return false;
    }
    if (registry.size() == blocksBefore) {
        reportLine("GlShaderMgr::LoadShaderSource: File contained no #beginglsl line!");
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
        reportLine("GlShaderMgr::AllocateShdrInfo: Invalid shader type name `" + printableText(typeKeyword) + "'.");
        return false;
    }
    if (FindShdrInfo(name) >= 0) {
        reportLine("GlShaderMgr::AllocateShdrInfo: Duplicated shader code block name `" + printableText(name) + "'.");
        return false;
    }
    appendRecord(type, name, 0);
    return true;
}

int GlShaderMgr::FindShdrInfo(const std::string& name)
{
    auto found = firstWithName.find(name);
    return found == firstWithName.end() ? -1 : found->second;
}

GLuint GlShaderMgr::CompileShader(int count, const char* const names[])
{
    const int n = count > 0 ? count : 0;
    std::vector<const GLchar*> texts(n);
    std::vector<GLint> lengths(n);
    std::vector<int> indices(n);
    int foundType = noShaderType;
    for (int i = 0; i < n; ++i) {
        const char* name = names ? names[i] : nullptr;
        if (!name || !*name) {
            reportLine("GlShaderMgr::CompileShader: Null shader name not permitted.");
            return 0;
        }
        int index = FindShdrInfo(name);
        if (index < 0) {
            reportLine(std::string("GlShaderMgr::CompileShader: No shader with name '") + printableText(name) + ".");
            return 0;
        }
        const ShdrInfo& info = registry[index];
        if (info.type != noShaderType) {
            if (foundType != noShaderType) {
                reportLine("GlShaderMgr::CompileShader: Found two code blocks specifying shader type: "
                           "should be exactly one!");
                return 0;
            }
            foundType = info.type;
        }
        indices[i] = index;
        texts[i] = info.source.data();
        lengths[i] = static_cast<GLint>(info.source.size());
    }
    if (foundType == noShaderType) {
        if (count == 1)
            reportLine(std::string("GlShaderMgr::CompileShader: Cannot compile code block '") + printableText(names[0]) +
                       "' by itself!");
        else
            reportLine("GlShaderMgr::CompileShader: No code block specifies the shader type. Unable to compile!");
        return 0;
    }
    if (count == 1 && registry[indices[0]].shader != 0) return registry[indices[0]].shader;

    GLuint shader = glCreateShader(glShaderTypes[foundType]);
    if (shader != 0) {
        glShaderSource(shader, count, texts.data(), lengths.data());
        glCompileShader(shader);
    }
    GLint compiled = GL_FALSE;
    std::string log;
    if (!glIsShader(shader)) {
        report("GlShaderMgr compilation: Not a shader! Possibly an allocation error.\n");
    } else {
        glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (!compiled) {
            GLint length = 0;
            glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
            if (length < 0) length = 0;
            std::vector<GLchar> buffer(static_cast<size_t>(length) + 1, 0);
            GLsizei written = 0;
            glGetShaderInfoLog(shader, length + 1, &written, buffer.data());
            buffer[written >= 0 && written <= length ? written : length] = 0;
            log = buffer.data();  // up to the first zero byte
            report("GlShaderMgr compilation::Shader compilation failed!\n" + log + "\n");
        }
    }
    if (!compiled) {
        // During a reload nothing refers to a failed object again: it goes at once.
        if (setAside.active && glIsShader(shader)) glDeleteShader(shader);
        report("   Above errors from compiling: " + joinNames(count, names) + ".\n");
        // The log's lines again, at the file lines they came from.
        std::vector<ShaderTextOrigin> origins;
        for (int index : indices) {
            const ShdrInfo& info = registry[index];
            int lines = 0;
            for (char c : info.source) lines += c == '\n';
            origins.push_back({info.fileName, info.firstLine, lines});
        }
        report(translateCompileLog(log, origins));
        return 0;
    }
    if (count == 1)
        registry[indices[0]].shader = shader;
    else
        appendRecord(foundType, std::string(), shader);
    return shader;
}

bool GlShaderMgr::check_ok_to_link(int count, const GLuint shaders[])
{
    std::vector<GLint> types;
    for (int i = 0; i < count; ++i) {
        GLuint shader = shaders ? shaders[i] : 0;
        GLint compiled = GL_FALSE;
        if (glIsShader(shader)) glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (!compiled) {
            report("GlShaderMgr::check_ok_to_link: Shader is not valid or did not compile. \n");
            return false;
        }
        GLint type = 0;
        glGetShaderiv(shader, GL_SHADER_TYPE, &type);
        for (GLint earlier : types) {
            if (earlier == type) {
                report("GlShaderMgr::check_ok_to_link: Cannot link with two shaders of the same type!\n");
                return false;
            }
        }
        types.push_back(type);
    }
    return true;
}

GLuint GlShaderMgr::LinkProgram(int count, const GLuint shaders[])
{
    if (!check_ok_to_link(count, shaders)) return 0;
    GLuint program = glCreateProgram();
    if (program != 0) {
        for (int i = 0; i < count; ++i) glAttachShader(program, shaders[i]);
        glLinkProgram(program);
    }
    if (!glIsProgram(program)) {
        report("GlShaderMgr linking: Not a shader program! Possibly an allocation error.\n");
        return 0;
    }
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<GLchar> log(length > 0 ? static_cast<size_t>(length) + 1 : 1, 0);
        if (length > 0) {
            GLsizei written = 0;
            glGetProgramInfoLog(program, length + 1, &written, log.data());
            log[written >= 0 && written <= length ? written : length] = 0;
        }
        report(std::string("GlShaderMgr linking: Shader program link failed!\n") + log.data() + "\n");
        if (setAside.active) deleteProgram(program);
        return 0;
    }
    programs.push_back(program);
    return program;
}

const std::vector<ShdrInfo>& GlShaderMgr::Registry() { return registry; }
const std::vector<GLuint>& GlShaderMgr::Programs() { return programs; }

void GlShaderMgr::SetProgramDeletedHook(void (*hook)(GLuint)) { programDeleted = hook; }

void GlShaderMgr::BeginReload()
{
    if (setAside.active) AbortReload();  // one reload at a time: a forgotten one is undone
    setAside.active = true;
    setAside.registry = std::move(registry);
    setAside.firstWithName = std::move(firstWithName);
    setAside.programs = std::move(programs);
    registry.clear();
    firstWithName.clear();
    programs.clear();
}

void GlShaderMgr::CommitReload()
{
    if (!setAside.active) return;
    deleteObjects(setAside.registry, setAside.programs);
    setAside = SetAside{};
}

void GlShaderMgr::AbortReload()
{
    if (!setAside.active) return;
    deleteObjects(registry, programs);
    registry = std::move(setAside.registry);
    firstWithName = std::move(setAside.firstWithName);
    programs = std::move(setAside.programs);
    setAside = SetAside{};
}

void resetShaderMgrState()
{
    setAside = SetAside{};
    registry.clear();
    registry.shrink_to_fit();
    firstWithName.clear();
    programs.clear();
    programDeleted = nullptr;
}

namespace {
const ResetRegistration registration("shaders/GlShaderMgr", resetShaderMgrState);
}
