// GlGeomBase: building, filling, drawing and releasing a mesh's vertex array and buffers.
#include "geometry/GlGeomBase.h"

#include "diagnostics/DiagnosticSink.h"

GlGeomBase::~GlGeomBase()
{
    // Only what is still held: after Release() the destructor makes no GL call at all.
    Release();
}

void GlGeomBase::Release()
{
    if (vao != 0) glDeleteVertexArrays(1, &vao);
    if (vbo != 0) glDeleteBuffers(1, &vbo);
    if (ebo != 0) glDeleteBuffers(1, &ebo);
    vao = vbo = ebo = 0;
    lastBuildOk = false;
}

void GlGeomBase::Forget()
{
    vao = vbo = ebo = 0;
    lastBuildOk = false;
}

void GlGeomBase::BuildBuffers(int positionLoc_, int normalLoc_, int texCoordLoc_)
{
    // A rebuild with other locations must not leave the old ones enabled in the vertex array:
    // they would read the new buffer with the old layout.
    const bool rebuild = vao != 0;
    const int oldLocs[3] = {positionLoc, normalLoc, texCoordLoc};

    positionLoc = positionLoc_;
    normalLoc = normalLoc_;
    texCoordLoc = texCoordLoc_;
    lastBuildOk = false;

    if (vao == 0) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ebo);
    }

    const bool normals = normalLoc >= 0;
    const bool texCoords = texCoordLoc >= 0;

    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const int vertexCount = texCoords ? VertexCountTextured() : VertexCountUntextured();
    const int stride = (normals ? 24 : 12) + (texCoords ? 8 : 0);
    const GLsizeiptr vertexBytes = static_cast<GLsizeiptr>(vertexCount) * stride;
    glBufferData(GL_ARRAY_BUFFER, vertexBytes, nullptr, GL_STATIC_DRAW);

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    const GLsizeiptr indexBytes =
        static_cast<GLsizeiptr>(IndexCountToAllocate()) * static_cast<GLsizeiptr>(sizeof(GLuint));
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, nullptr, GL_STATIC_DRAW);

    if (rebuild) {
        for (int loc : oldLocs)
            if (loc >= 0) glDisableVertexAttribArray(static_cast<GLuint>(loc));
    }
    glVertexAttribPointer(static_cast<GLuint>(positionLoc), 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(static_cast<GLuint>(positionLoc));
    if (normals) {
        glVertexAttribPointer(static_cast<GLuint>(normalLoc), 3, GL_FLOAT, GL_FALSE,
                              texCoords ? 32 : 24, reinterpret_cast<const void*>(12));
        glEnableVertexAttribArray(static_cast<GLuint>(normalLoc));
    }
    if (texCoords) {
        glVertexAttribPointer(static_cast<GLuint>(texCoordLoc), 2, GL_FLOAT, GL_FALSE,
                              normals ? 32 : 20, reinterpret_cast<const void*>(normals ? 24 : 12));
        glEnableVertexAttribArray(static_cast<GLuint>(texCoordLoc));
    }

    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    // An empty buffer (a sphere of one stack has no triangles) is not mapped: some drivers
    // refuse to map zero bytes, and nothing would be written to it anyway.
    void* vertexMap = vertexBytes > 0 ? glMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY) : nullptr;
    void* indexMap =
        indexBytes > 0 ? glMapBuffer(GL_ELEMENT_ARRAY_BUFFER, GL_WRITE_ONLY) : nullptr;
    const bool mapped = (vertexMap || vertexBytes == 0) && (indexMap || indexBytes == 0);

    if (mapped) {
        FillBuffers(static_cast<float*>(vertexMap), static_cast<unsigned int*>(indexMap), 0,
                    normals ? 3 : -1, texCoords ? (normals ? 6 : 3) : -1, stride / 4);
    }
    // Whatever was mapped is unmapped, also when the other buffer failed.
    bool kept = true;
    if (vertexMap && glUnmapBuffer(GL_ARRAY_BUFFER) != GL_TRUE) kept = false;
    if (indexMap && glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER) != GL_TRUE) kept = false;

    if (!mapped)
        DiagnosticSink::WriteParts({className, ": could not map the mesh buffers; the mesh stays out of date.\n"});
    else if (!kept)
        DiagnosticSink::WriteParts({className, ": the mesh buffers lost their contents; the mesh stays out of date.\n"});
    lastBuildOk = mapped && kept;

    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

bool GlGeomBase::PrepareDraw(bool upToDate)
{
    if (!upToDate || !lastBuildOk) BuildBuffers(positionLoc, normalLoc, texCoordLoc);
    return lastBuildOk;
}

void GlGeomBase::DrawElements(int count, size_t byteOffset) const
{
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(byteOffset));
    glBindVertexArray(0);
}
