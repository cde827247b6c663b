// The registry of code blocks and shaders, and where the shader manager's messages go.
#include "shaders/ShaderRecords.h"

#include <utility>

#include "diagnostics/DiagnosticSink.h"
#include "resets/ResetRegistry.h"

// Holds the one set of shader records, adds to it, and passes the shader code's messages on to the
// diagnostic sink.
ShaderRecords shaderRecords;

void appendShaderRecord(int type, const std::string& name, GLuint shader)
{
    // Done before push_back, while the size still equals the new record's index. emplace keeps an
    // existing entry, so a repeated name, such as "" for unnamed records, still leads to its first
    // record.
    shaderRecords.firstWithName.emplace(name, static_cast<int>(shaderRecords.registry.size()));
    ShdrInfo info;
    info.type = type;
    info.name = name;
    info.shader = shader;
    shaderRecords.registry.push_back(std::move(info));
}

void reportShaderText(const std::string& text) { DiagnosticSink::Write(text); }

void reportShaderLine(const std::string& text) { reportShaderText(text + "\n"); }

void resetShaderRecordsState() { shaderRecords = ShaderRecords{}; }

namespace {
const ResetRegistration registration("shaders/ShaderRecords", resetShaderRecordsState);
}
