#pragma once

// Texts for GL_INVALID_ENUM .. GL_INVALID_FRAMEBUFFER_OPERATION, then "Unknown OpenGL error".
extern const char* const glErrorNames[8];

// Prints "OpenGL ERROR: <name>.\n" for every pending GL error; true if there was one.
bool checkGlErrors();
