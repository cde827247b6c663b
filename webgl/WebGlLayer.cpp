// The WebGL layer: polygon mode by line lists, buffer mapping, GLSL ES version rewriting.
#include "webgl/WebGlLayer.h"

#include <emscripten.h>

#include <cstdint>
#include <cstring>
#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "webgl/GlslVersion.h"
#include "webgl/LineIndices.h"

namespace {

constexpr GLenum glLine = 0x1B01;
constexpr GLenum glWriteOnly = 0x88B9;

bool lineMode = false;

// The indices of every element buffer, by buffer name, with a count of their changes;
// WebGL cannot read a buffer back, so the copy is made as the data goes in.
struct IndexCopy {
    std::vector<unsigned char> bytes;
    unsigned version = 0;
};
std::map<GLuint, IndexCopy> indexCopies;

// Line buffers made from them, by (buffer, mode, byte offset, count), with the version of
// the indices they were made from.
struct LineBuffer {
    GLuint buffer = 0;
    GLsizei count = 0;
    unsigned version = ~0u;
};
std::map<std::tuple<GLuint, GLenum, uintptr_t, GLsizei>, LineBuffer> lineBuffers;

// The mapping of the element buffer in progress.
void* mappedIndices = nullptr;
GLsizeiptr mappedIndexBytes = 0;

GLuint boundElementBuffer()
{
    GLint name = 0;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &name);
    return static_cast<GLuint>(name);
}

void keepIndices(const void* data, GLsizeiptr size)
{
    const GLuint source = boundElementBuffer();
    // Line buffers of the old indices go: a new mesh draws other ranges.
    for (auto it = lineBuffers.begin(); it != lineBuffers.end();) {
        if (std::get<0>(it->first) == source) {
            glDeleteBuffers(1, &it->second.buffer);
            it = lineBuffers.erase(it);
        } else {
            ++it;
        }
    }
    IndexCopy& copy = indexCopies[source];
    copy.bytes.assign(static_cast<size_t>(size), 0);
    if (data && size > 0) std::memcpy(copy.bytes.data(), data, static_cast<size_t>(size));
    ++copy.version;
}

// False, with GL_INVALID_VALUE recorded for glGetError, when name is no program. Asked of
// Emscripten's own table of program objects: glIsProgram would wait for the GPU process.
bool isProgram(GLuint name)
{
    if (name != 0 && EM_ASM_INT({ return GL.programs[$0] ? 1 : 0; }, name)) return true;
    EM_ASM(GL.recordError(0x0501););
    return false;
}

// The uniform locations asked for, by program and name; they stay valid until the program is
// linked again or deleted.
std::map<GLuint, std::map<std::string, GLint>> uniformLocations;

}  // namespace

void webglPolygonMode(GLenum, GLenum mode) { lineMode = mode == glLine; }

bool webglLineMode() { return lineMode; }

void* webglMapBuffer(GLenum target, GLenum access)
{
    if (access != glWriteOnly) return nullptr;
    GLint size = 0;
    glGetBufferParameteriv(target, GL_BUFFER_SIZE, &size);
    if (size <= 0) return nullptr;
    void* map = glMapBufferRange(target, 0, size, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    if (target == GL_ELEMENT_ARRAY_BUFFER) {
        mappedIndices = map;
        mappedIndexBytes = map ? size : 0;
    }
    return map;
}

GLboolean webglUnmapBuffer(GLenum target)
{
    if (target == GL_ELEMENT_ARRAY_BUFFER && mappedIndices) {
        keepIndices(mappedIndices, mappedIndexBytes);
        mappedIndices = nullptr;
        mappedIndexBytes = 0;
    }
    return glUnmapBuffer(target);
}

void webglBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage)
{
    glBufferData(target, size, data, usage);
    if (target == GL_ELEMENT_ARRAY_BUFFER) keepIndices(data, size);
}

void webglDrawElements(GLenum mode, GLsizei count, GLenum type, const void* offset)
{
    const bool triangles = mode == GL_TRIANGLES || mode == GL_TRIANGLE_STRIP;
    if (!lineMode || !triangles || type != GL_UNSIGNED_INT) {
        glDrawElements(mode, count, type, offset);
        return;
    }
    const GLuint source = boundElementBuffer();
    const auto found = indexCopies.find(source);
    if (found == indexCopies.end()) return;
    const IndexCopy& copy = found->second;
    const uintptr_t byteOffset = reinterpret_cast<uintptr_t>(offset);

    LineBuffer& lines = lineBuffers[{source, mode, byteOffset, count}];
    if (lines.version != copy.version) {
        // Only the indices that the buffer really holds are turned into lines.
        const size_t available =
            byteOffset < copy.bytes.size() ? (copy.bytes.size() - byteOffset) / sizeof(unsigned) : 0;
        const int n = count < 0 ? 0 : static_cast<int>(std::min<size_t>(available, count));
        std::vector<unsigned> indices(static_cast<size_t>(n));
        if (n > 0) std::memcpy(indices.data(), copy.bytes.data() + byteOffset, n * sizeof(unsigned));
        const std::vector<unsigned> edges = edgeLines(mode, indices.data(), n);
        if (!lines.buffer) glGenBuffers(1, &lines.buffer);
        // Bound to the vertex array for a moment; the source buffer is bound back below.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, lines.buffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(edges.size() * sizeof(unsigned)),
                     edges.empty() ? nullptr : edges.data(), GL_STATIC_DRAW);
        lines.count = static_cast<GLsizei>(edges.size());
        lines.version = copy.version;
    } else {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, lines.buffer);
    }
    if (lines.count > 0) glDrawElements(GL_LINES, lines.count, GL_UNSIGNED_INT, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, source);
}

void webglShaderSource(GLuint shader, GLsizei count, const GLchar* const* texts,
                       const GLint* lengths)
{
    // Each text is rewritten on its own and passed on as its own string, so that the
    // compiler's messages keep their string and line numbers.
    std::vector<std::string> es;
    for (GLsizei i = 0; i < count; ++i) {
        std::string text;
        if (texts[i]) {
            if (lengths && lengths[i] >= 0) text.assign(texts[i], static_cast<size_t>(lengths[i]));
            else text.assign(texts[i]);
        }
        es.push_back(toGlslEs(text));
    }
    std::vector<const GLchar*> pointers;
    std::vector<GLint> sizes;
    for (const std::string& text : es) {
        pointers.push_back(text.c_str());
        sizes.push_back(static_cast<GLint>(text.size()));
    }
    glShaderSource(shader, count, pointers.data(), sizes.data());
}

GLint webglGetUniformLocation(GLuint program, const GLchar* name)
{
    if (!isProgram(program)) return -1;
    auto& known = uniformLocations[program];
    const auto found = known.find(name);
    if (found != known.end()) return found->second;
    const GLint location = glGetUniformLocation(program, name);
    known.emplace(name, location);
    return location;
}

void webglLinkProgram(GLuint program)
{
    uniformLocations.erase(program);
    glLinkProgram(program);
}

void webglDeleteProgram(GLuint program)
{
    uniformLocations.erase(program);
    glDeleteProgram(program);
}

GLuint webglGetUniformBlockIndex(GLuint program, const GLchar* name)
{
    return isProgram(program) ? glGetUniformBlockIndex(program, name) : GL_INVALID_INDEX;
}

void webglUniformBlockBinding(GLuint program, GLuint index, GLuint binding)
{
    if (isProgram(program)) glUniformBlockBinding(program, index, binding);
}

void webglGetActiveUniformBlockiv(GLuint program, GLuint index, GLenum pname, GLint* params)
{
    if (isProgram(program)) glGetActiveUniformBlockiv(program, index, pname, params);
}

void webglGetUniformIndices(GLuint program, GLsizei count, const GLchar* const* names,
                            GLuint* indices)
{
    if (isProgram(program)) glGetUniformIndices(program, count, names, indices);
}

void webglGetActiveUniformsiv(GLuint program, GLsizei count, const GLuint* indices,
                              GLenum pname, GLint* params)
{
    if (isProgram(program)) glGetActiveUniformsiv(program, count, indices, pname, params);
}

void webglGetProgramiv(GLuint program, GLenum pname, GLint* params)
{
    if (isProgram(program)) glGetProgramiv(program, pname, params);
}

void webglReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                     GLenum type, void* pixels)
{
    constexpr GLenum glBgr = 0x80E0;
    const bool threeChannels = format == GL_RGB || format == glBgr;
    if (!threeChannels || type != GL_UNSIGNED_BYTE || width <= 0 || height <= 0 || !pixels) {
        glReadPixels(x, y, width, height, format, type, pixels);
        return;
    }
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    const size_t a = alignment > 0 ? static_cast<size_t>(alignment) : 1;
    const size_t stride = (static_cast<size_t>(width) * 3 + a - 1) / a * a;
    auto* out = static_cast<unsigned char*>(pixels);
    const bool bgr = format == glBgr;
    for (GLsizei row = 0; row < height; ++row) {
        const unsigned char* from = rgba.data() + static_cast<size_t>(row) * width * 4;
        unsigned char* to = out + static_cast<size_t>(row) * stride;
        for (GLsizei i = 0; i < width; ++i) {
            to[i * 3 + 0] = from[i * 4 + (bgr ? 2 : 0)];
            to[i * 3 + 1] = from[i * 4 + 1];
            to[i * 3 + 2] = from[i * 4 + (bgr ? 0 : 2)];
        }
    }
}
