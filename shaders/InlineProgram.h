// Small programs whose GLSL is written in the code (light guides, the object-id pass), not read
// from the shader files.
#pragma once

#include <GL/glew.h>

#include <initializer_list>

// A vertex input of the vertex source, by name, and the generic attribute location it is
// bound to before the link (render/VertexAttribs.h names the locations).
struct InlineAttrib {
    const char* name;
    int location;
};

// Compiles and links the two sources into a program with its inputs at the given locations,
// or gives 0 after one line on standard error: "OWNER: shader not compiled: LOG" or
// "OWNER: program not linked.".
GLuint linkInlineProgram(const char* owner, const char* vertexSource, const char* fragmentSource,
                         std::initializer_list<InlineAttrib> attribs);
