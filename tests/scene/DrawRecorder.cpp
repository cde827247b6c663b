// The glDrawElements wrapper that records every draw with its GL state.
#include "tests/scene/DrawRecorder.h"

#include "render/VertexAttribs.h"

namespace {
// Shared by the wrapper and the DrawRecorder objects, which hold no data themselves, so recorders
// must not overlap: a second one would empty the first one's list.
bool recording = false;
std::vector<DrawRecord> draws;
}

extern "C" void __real_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);

extern "C" void __wrap_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    if (recording) {
        DrawRecord d{};
        d.mode = mode;
        d.count = count;
        d.type = type;
        d.offset = reinterpret_cast<std::uintptr_t>(indices);
        glGetIntegerv(GL_CURRENT_PROGRAM, &d.program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &d.vertexArray);
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &d.elementBuffer);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &d.texture);
        // Stays -1 without a program or without the uniform, so neither case reads as 0, texturing
        // switched off.
        d.applyTexture = -1;
        if (d.program != 0) {
            const GLuint program = static_cast<GLuint>(d.program);
            const GLint applyLoc = glGetUniformLocation(program, "applyTexture");
            if (applyLoc >= 0) glGetUniformiv(program, applyLoc, &d.applyTexture);
            const GLint mvLoc = glGetUniformLocation(program, "modelviewMatrix");
            if (mvLoc >= 0) glGetUniformfv(program, mvLoc, d.modelview);
        }
        // Steps through six consecutive attribute indices from attribEmissiveColor. These are the
        // constant values, which a shader gets only for attributes with no array enabled.
        for (int a = 0; a < 6; a++) glGetVertexAttribfv(attribEmissiveColor + a, GL_CURRENT_VERTEX_ATTRIB, d.material[a]);
        draws.push_back(d);
    }
    // Runs whether recording or not, after the queries, so the picture is drawn as usual.
    __real_glDrawElements(mode, count, type, indices);
}

DrawRecorder::DrawRecorder()
{
    draws.clear();
    recording = true;
}

DrawRecorder::~DrawRecorder() { recording = false; }

const std::vector<DrawRecord>& DrawRecorder::Draws() const { return draws; }
