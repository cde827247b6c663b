// Reads a log as long as the driver says it is, and no further than what it wrote.
#include "shaders/ShaderLog.h"

#include <vector>

namespace {

using LengthQuery = void (*)(GLuint, GLenum, GLint*);
using LogQuery = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);

std::string infoLog(GLuint object, LengthQuery lengthOf, LogQuery logOf)
{
    GLint length = 0;
    lengthOf(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) return std::string();
    std::vector<GLchar> buffer(static_cast<size_t>(length) + 1, 0);
    GLsizei written = 0;
    logOf(object, length + 1, &written, buffer.data());
    buffer[written >= 0 && written <= length ? written : length] = 0;
    return buffer.data();
}

// GLEW's entry points are pointers loaded at run time: wrapped, so that they can be passed.
void shaderLength(GLuint s, GLenum p, GLint* v) { glGetShaderiv(s, p, v); }
void shaderLog(GLuint s, GLsizei n, GLsizei* w, GLchar* t) { glGetShaderInfoLog(s, n, w, t); }
void programLength(GLuint p, GLenum q, GLint* v) { glGetProgramiv(p, q, v); }
void programLog(GLuint p, GLsizei n, GLsizei* w, GLchar* t) { glGetProgramInfoLog(p, n, w, t); }

}  // namespace

std::string shaderInfoLog(GLuint shader) { return infoLog(shader, shaderLength, shaderLog); }

std::string programInfoLog(GLuint program) { return infoLog(program, programLength, programLog); }
