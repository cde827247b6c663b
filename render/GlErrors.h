// checkGlErrors and the GL error texts it prints.
#pragma once

#include <GL/glew.h>

// The text of glErrorNames for one GL error code; "Unknown OpenGL error" outside the table.
const char* glErrorText(GLenum code);

// Reads nextError until it returns GL_NO_ERROR and prints "OpenGL ERROR: <name>.\n" for each
// code read; true if there was one. checkGlErrors is this with glGetError.
bool reportGlErrors(GLenum (*nextError)());

// Prints "OpenGL ERROR: <name>.\n" for every pending GL error; true if there was one.
bool checkGlErrors();
