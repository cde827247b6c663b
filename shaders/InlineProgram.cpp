// linkInlineProgram: a vertex and a fragment shader from text in the code, linked.
#include "shaders/InlineProgram.h"

#include <string>

#include "diagnostics/DiagnosticSink.h"
#include "shaders/ShaderLog.h"

namespace {

// Builds a GL program from two source strings. Each source is compiled on its own, and only when
// both succeed are the shaders attached, the inputs bound and the program linked. A failed step
// reports itself and deletes its object, so the caller ends up owning a linked program or gets 0.
// A current GL context is needed throughout.
GLuint compile(const char* owner, GLenum type, const char* source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    DiagnosticSink::WriteParts({owner, ": shader not compiled: ", shaderInfoLog(shader), "\n"});
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GLuint linkInlineProgram(const char* owner, const char* vertexSource, const char* fragmentSource,
                         std::initializer_list<InlineAttrib> attribs)
{
    const GLuint vs = compile(owner, GL_VERTEX_SHADER, vertexSource);
    // Compiled even when the vertex shader failed, so one call can report the errors of both.
    const GLuint fs = compile(owner, GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = 0;
    GLint linked = GL_FALSE;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        // A binding only takes effect at the next link, so this has to precede glLinkProgram.
        for (const InlineAttrib& a : attribs) glBindAttribLocation(program, static_cast<GLuint>(a.location), a.name);
        glLinkProgram(program);
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
    }
    // An attached shader is merely flagged here and goes with its program, which leaves the caller
    // one object to delete.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (linked == GL_TRUE) return program;
    if (program) {
        DiagnosticSink::WriteParts({owner, ": program not linked.\n"});
        glDeleteProgram(program);
    }
    return 0;
}
