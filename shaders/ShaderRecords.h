// The shader manager's records, shared by its block reader (ShaderBlockReader.cpp) and its
// compile, link and reload code (GlShaderMgr.cpp). For shaders/ alone.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "shaders/ShdrInfo.h"

struct ShaderRecords {
    std::vector<ShdrInfo> registry;
    // Index of the first record with each name, so that a begin line costs no walk over the
    // registry. Unnamed records are listed under "" like any other name.
    std::unordered_map<std::string, int> firstWithName;
};

// The registry GlShaderMgr reads into and compiles from.
extern ShaderRecords shaderRecords;

void appendShaderRecord(int type, const std::string& name, GLuint shader);

// Writes text to standard error as it is (logs may span lines), flushed at once. Names from a
// file (the file's own, its blocks', its type words) are passed through printableText first.
void reportShaderText(const std::string& text);
// The same with a "\n" after it.
void reportShaderLine(const std::string& text);
// No block and no shader registered (registered as "shaders/ShaderRecords").
void resetShaderRecordsState();
