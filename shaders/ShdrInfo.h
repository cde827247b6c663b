// ShdrInfo: one record of the shader manager's registry.
#pragma once

#include <GL/glew.h>

#include <string>

// One code block read from a shader source file, or one shader compiled from several blocks
// (then unnamed, holding only its type and shader object).
struct ShdrInfo {
    int type = 3;          // 0 vertex, 1 fragment, 2 geometry, 3 code block without a type
    std::string name;      // empty for an unnamed record
    std::string source;    // the block's text, every line followed by "\n"
    GLuint shader = 0;     // shader compiled from this block alone, 0 if none
    std::string fileName;  // the file the block was read from, as its name was passed
    int firstLine = 0;     // line of that file that holds the block's first text line
};
