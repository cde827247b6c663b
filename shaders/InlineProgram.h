// Small programs whose GLSL is written in the code (light guides, the object-id pass), not read
// from the shader files.
#pragma once

#include <GL/glew.h>

// Compiles and links the two sources into a program, or gives 0 after one line on standard
// error: "OWNER: shader not compiled: LOG" or "OWNER: program not linked.".
GLuint linkInlineProgram(const char* owner, const char* vertexSource, const char* fragmentSource);
