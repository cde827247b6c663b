// linkInlineProgram: a vertex and a fragment shader from text in the code, linked.
#include "shaders/InlineProgram.h"

#include <cstdio>

namespace {

// Gives a shader that the caller must delete, or 0 after printing the log, cut to the 511
// characters that fit the buffer. The failed object is deleted here, so linkInlineProgram only
// cleans up the shaders it received.
GLuint compile(const char* owner, GLenum type, const char* source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[512] = "";
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "%s: shader not compiled: %s\n", owner, log);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GLuint linkInlineProgram(const char* owner, const char* vertexSource, const char* fragmentSource)
{
    const GLuint vs = compile(owner, GL_VERTEX_SHADER, vertexSource);
    // Compiled even if the vertex shader failed, so that one run reports the errors of both.
    const GLuint fs = compile(owner, GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = 0;
    GLint linked = GL_FALSE;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
    }
    // The program keeps its attached shaders alive, so from here on deleting the program is enough
    // to free them.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (linked == GL_TRUE) return program;
    if (program) {
        std::fprintf(stderr, "%s: program not linked.\n", owner);
        glDeleteProgram(program);
    }
    return 0;
}
