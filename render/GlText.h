// The driver's strings (renderer, versions), with a word in place of one it cannot give.
#pragma once

#include <GL/glew.h>

// glGetString(name), or "unknown" when it gives nullptr (so that it never reaches a %s).
const char* glText(GLenum name);
