// A small linked program with the uniforms the shell writes.
#pragma once

#include <GL/glew.h>

// A linked program with the four uniforms the shell writes ("projectionMatrix",
// "modelviewMatrix", "currentTime", "applyTexture"), all active. Every vertex lands outside
// the clip volume, so it draws nothing. 0 when it does not build.
GLuint buildUniformProgram();

// The 16 floats of a mat4 uniform, read back from the program.
void readMatrixUniform(GLuint program, const char* name, float out[16]);
