// GlShaderMgr, the registry of code blocks and shaders, with its compile and link operations.
#pragma once

#include <GL/glew.h>

#include <string>
#include <vector>

#include "shaders/ShdrInfo.h"

// Reads code blocks from shader source files, compiles shaders from them and links programs.
// One registry per process: every member is static. Only reading files works without a
// current OpenGL context. Every diagnostic goes to standard error.
class GlShaderMgr {
public:
    GlShaderMgr() = delete;

    // Reads every code block of a file into the registry. True when the file was read without
    // error and added at least one block; blocks read before an error stay registered.
    static bool LoadShaderSource(const char* fileName);
    // Lower-cases typeKeyword in place, then appends an empty block record.
    static bool AllocateShdrInfo(std::string& typeKeyword, const std::string& name);
    // Index of the first record named exactly so, or -1 when there is none.
    static int FindShdrInfo(const std::string& name);
    // Compiles one shader from the named blocks (exactly one of them typed), texts in the
    // order given. A shader from a single block is cached in its record. 0 on failure.
    static GLuint CompileShader(int count, const char* const names[]);
    static bool check_ok_to_link(int count, const GLuint shaders[]);
    // Links the shaders into a new program and adds it to Programs(). 0 on failure.
    static GLuint LinkProgram(int count, const GLuint shaders[]);

    // Read access for callers and tests.
    static const std::vector<ShdrInfo>& Registry();
    static const std::vector<GLuint>& Programs();

    // Reading the files again. BeginReload sets the registry and the program list aside and
    // starts empty ones, so that the files are read and compiled afresh under the same
    // names. CommitReload then deletes every shader and program of the set-aside registry;
    // AbortReload deletes those of the new one and puts the set-aside registry back, as if
    // nothing had been read.
    static void BeginReload();
    // Called with each program the manager deletes, just before it goes (the lighting
    // variants drop what they built from it). Null: none.
    static void SetProgramDeletedHook(void (*hook)(GLuint program));
    static void CommitReload();
    static void AbortReload();

};

// Forgets every record and program (the set-aside ones too), so that a test, fuzzer or
// benchmark can read files over and over with bounded memory and without duplicated-name
// errors, and no program-deleted hook (registered as "shaders/GlShaderMgr"). Deletes no OpenGL
// object.
void resetShaderMgrState();
