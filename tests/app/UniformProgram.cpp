// A small linked program with the shell's four uniforms, for the shell's tests.
#include "tests/app/UniformProgram.h"

namespace {

// Compiles and links a minimal program whose uniforms tests can read back after an upload; a GL
// context must be current. The vertex shader feeds all four uniforms into x, because the linker
// may drop an unused one and its location would then be -1. Adding 3 to an absolute value keeps x
// at 3 or more with w = 1, beyond the clip limit of 1.
const char* const vertexSource = R"(#version 330 core
layout(location = 0) in vec3 vertPos;
uniform mat4 projectionMatrix;
uniform mat4 modelviewMatrix;
uniform float currentTime;
uniform int applyTexture;
void main()
{
    vec4 p = projectionMatrix * modelviewMatrix * vec4(vertPos, 1.0);
    gl_Position = vec4(3.0 + abs(p.x * currentTime * float(applyTexture)), 3.0, 0.0, 1.0);
}
)";

const char* const fragmentSource = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

GLuint compile(GLenum type, const char* source)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok ? shader : 0;
}

}  // namespace

GLuint buildUniformProgram()
{
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) return 0;
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it, so the program stays usable and the shaders go
    // when it is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    return ok ? program : 0;
}

void readMatrixUniform(GLuint program, const char* name, float out[16])
{
    // The name must be an active uniform: otherwise the location is -1, GL records an error and
    // out keeps its old contents.
    glGetUniformfv(program, glGetUniformLocation(program, name), out);
}
