#pragma once

#include <GL/glew.h>

#include <string>
#include <vector>

// One code block read from a shader source file, or one shader compiled from several blocks
// (then unnamed, holding only its type and shader object).
struct ShdrInfo {
    int type = 3;          // 0 vertex, 1 fragment, 2 geometry, 3 code block without a type
    std::string name;      // empty for an unnamed record
    std::string source;    // the block's text, every line followed by "\n"
    GLuint shader = 0;     // shader compiled from this block alone, 0 if none
};

// Reads code blocks from shader source files, compiles shaders from them and links programs.
// One registry per process: every member is static. Only reading files works without a
// current OpenGL context.
class GlShaderMgr {
public:
    GlShaderMgr() = delete;

    static bool LoadShaderSource(const char* fileName);
    // Lower-cases typeKeyword in place, then appends an empty block record.
    static bool AllocateShdrInfo(std::string& typeKeyword, const std::string& name);
    // Index of the first record named exactly so, or -1 when there is none.
    static int FindShdrInfo(const std::string& name);
    static GLuint CompileShader(int count, const char* const names[]);
    static bool check_ok_to_link(int count, const GLuint shaders[]);
    static GLuint LinkProgram(int count, const GLuint shaders[]);

    // Read access for callers and tests.
    static const std::vector<ShdrInfo>& Registry();
    static const std::vector<GLuint>& Programs();
};
