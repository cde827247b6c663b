// GlShaderMgr: compiling shaders from the registry's blocks, linking programs, reloading.
#include "shaders/GlShaderMgr.h"
#include "resets/ResetRegistry.h"

#include <utility>

#include "data/PrintableText.h"
#include "shaders/CompileLogLines.h"
#include "shaders/ShaderLog.h"
#include "shaders/ShaderRecords.h"

namespace {

// Indexed by a record's type, so the order here has to match the type numbers 0 to 2 that the
// records carry.
const GLenum glShaderTypes[3] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER, GL_GEOMETRY_SHADER};
// One past the last index of glShaderTypes: a block with this type can be part of a shader but
// cannot decide its kind, and must not be used as an index.
const int noShaderType = 3;

// Programs that linked, kept so that a reload can delete them; LinkProgram adds to it.
std::vector<GLuint> programs;

// The registry of the files as they were read before a reload began.
struct SetAside {
    // True from BeginReload until the commit or abort; CompileShader and LinkProgram also read it
    // to decide whether a failed object is deleted at once.
    bool active = false;
    ShaderRecords records;
    std::vector<GLuint> programs;
};
SetAside setAside;

void (*programDeleted)(GLuint) = nullptr;

void deleteProgram(GLuint program)
{
    // The hook runs first, while the name still belongs to this program; once deleted, GL may give
    // the same number to a new one.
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

// Joins the named blocks, in the order given, into one shader. Exactly one block must carry a
// type. Each failure is reported and returns 0.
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
            reportShaderLine("GlShaderMgr::CompileShader: Null shader name not permitted.");
            return 0;
        }
        int index = FindShdrInfo(name);
        if (index < 0) {
            reportShaderLine(std::string("GlShaderMgr::CompileShader: No shader with name '") + printableText(name) + ".");
            return 0;
        }
        const ShdrInfo& info = shaderRecords.registry[index];
        if (info.type != noShaderType) {
            // A second typed block is refused even when its type equals the first.
            if (foundType != noShaderType) {
                reportShaderLine("GlShaderMgr::CompileShader: Found two code blocks specifying shader type: "
                           "should be exactly one!");
                return 0;
            }
            foundType = info.type;
        }
        indices[i] = index;
        // Points into the registry's own string, so the registry must not change until
        // glShaderSource has copied the texts.
        texts[i] = info.source.data();
        lengths[i] = static_cast<GLint>(info.source.size());
    }
    if (foundType == noShaderType) {
        if (count == 1)
            reportShaderLine(std::string("GlShaderMgr::CompileShader: Cannot compile code block '") + printableText(names[0]) +
                       "' by itself!");
        else
            reportShaderLine("GlShaderMgr::CompileShader: No code block specifies the shader type. Unable to compile!");
        return 0;
    }
    // A single block compiled earlier gives back its stored shader; a combination of blocks is
    // compiled anew on each call.
    if (count == 1 && shaderRecords.registry[indices[0]].shader != 0) return shaderRecords.registry[indices[0]].shader;

    GLuint shader = glCreateShader(glShaderTypes[foundType]);
    if (shader != 0) {
        glShaderSource(shader, count, texts.data(), lengths.data());
        glCompileShader(shader);
    }
    // Stays GL_FALSE when no shader object was made, so that case takes the failure path below
    // too, with an empty log.
    GLint compiled = GL_FALSE;
    std::string log;
    if (!glIsShader(shader)) {
        reportShaderText("GlShaderMgr compilation: Not a shader! Possibly an allocation error.\n");
    } else {
        glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (!compiled) {
            log = shaderInfoLog(shader);
            reportShaderText("GlShaderMgr compilation::Shader compilation failed!\n" + log + "\n");
        }
    }
    if (!compiled) {
        // During a reload nothing refers to a failed object again: it goes at once.
        if (setAside.active && glIsShader(shader)) glDeleteShader(shader);
        reportShaderText("   Above errors from compiling: " + joinNames(count, names) + ".\n");
        // The log's lines again, at the file lines they came from.
        std::vector<ShaderTextOrigin> origins;
        for (int index : indices) {
            const ShdrInfo& info = shaderRecords.registry[index];
            int lines = 0;
            for (char c : info.source) lines += c == '\n';
            origins.push_back({info.fileName, info.firstLine, lines});
        }
        reportShaderText(translateCompileLog(log, origins));
        return 0;
    }
    // A single block keeps the shader in its own record, where the check above finds it next time;
    // a combination gets a record with an empty name.
    if (count == 1)
        shaderRecords.registry[indices[0]].shader = shader;
    else
        appendShaderRecord(foundType, std::string(), shader);
    return shader;
}

bool GlShaderMgr::check_ok_to_link(int count, const GLuint shaders[])
{
    std::vector<GLint> types;
    for (int i = 0; i < count; ++i) {
        GLuint shader = shaders ? shaders[i] : 0;
        GLint compiled = GL_FALSE;
        // The status is asked only of a real shader object; anything else, 0 included, leaves
        // compiled at GL_FALSE and is refused.
        if (glIsShader(shader)) glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (!compiled) {
            reportShaderText("GlShaderMgr::check_ok_to_link: Shader is not valid or did not compile. \n");
            return false;
        }
        GLint type = 0;
        glGetShaderiv(shader, GL_SHADER_TYPE, &type);
        // Compares with the types seen so far: for vertex, fragment, vertex the third matches the
        // first and the link is refused.
        for (GLint earlier : types) {
            if (earlier == type) {
                reportShaderText("GlShaderMgr::check_ok_to_link: Cannot link with two shaders of the same type!\n");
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
        reportShaderText("GlShaderMgr linking: Not a shader program! Possibly an allocation error.\n");
        return 0;
    }
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        reportShaderText("GlShaderMgr linking: Shader program link failed!\n" + programInfoLog(program) + "\n");
        // A failed program is not in the list, so AbortReload could not find it later.
        if (setAside.active) deleteProgram(program);
        return 0;
    }
    programs.push_back(program);
    return program;
}

const std::vector<ShdrInfo>& GlShaderMgr::Registry() { return shaderRecords.registry; }
const std::vector<GLuint>& GlShaderMgr::Programs() { return programs; }

void GlShaderMgr::SetProgramDeletedHook(void (*hook)(GLuint)) { programDeleted = hook; }

void GlShaderMgr::BeginReload()
{
    if (setAside.active) AbortReload();  // one reload at a time: a forgotten one is undone
    setAside.active = true;
    // The old objects are only moved aside, not deleted, so the old programs stay usable while new
    // ones are built.
    setAside.records = std::move(shaderRecords);
    setAside.programs = std::move(programs);
    // A moved-from object has no guaranteed content, so both are emptied explicitly.
    shaderRecords = ShaderRecords{};
    programs.clear();
}

void GlShaderMgr::CommitReload()
{
    if (!setAside.active) return;
    // From here the old program names are invalid; the hook hears of each.
    deleteObjects(setAside.records.registry, setAside.programs);
    setAside = SetAside{};
}

void GlShaderMgr::AbortReload()
{
    if (!setAside.active) return;
    // Has to come before the assignments below, which overwrite the only list of the new objects.
    deleteObjects(shaderRecords.registry, programs);
    shaderRecords = std::move(setAside.records);
    programs = std::move(setAside.programs);
    setAside = SetAside{};
}

void resetShaderMgrState()
{
    // Only forgets the names: no GL call is made and the hook is not run.
    setAside = SetAside{};
    programs.clear();
    programDeleted = nullptr;
}

namespace {
const ResetRegistration registration("shaders/GlShaderMgr", resetShaderMgrState);
}
