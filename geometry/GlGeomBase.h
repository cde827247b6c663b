#pragma once

#include <GL/glew.h>

#include <cstddef>

// A unit-sized mesh computed on the CPU and kept in its own vertex array, vertex buffer and
// index buffer. Vertices are interleaved floats (position, then normal, then texture
// coordinates, each only if stored); indices are 32-bit, three per triangle, counter-clockwise
// seen from outside.
class GlGeomBase {
public:
    virtual int IndexCount() const { return -1; }
    virtual int IndexCountToAllocate() const { return IndexCount(); }
    virtual int IndexCountToDraw() const { return IndexCount(); }
    virtual int VertexCountTextured() const = 0;
    virtual int VertexCountUntextured() const = 0;
    // Writes every vertex and index. Offsets and stride count floats within one vertex;
    // a negative offset means the attribute is not stored.
    virtual void FillBuffers(float* vertices, unsigned int* indices, int positionOffset,
                             int normalOffset, int texCoordOffset, int strideFloats) const = 0;
    // Records the attribute locations (-1: not stored) and (re)creates the mesh in GL.
    virtual void BuildBuffers(int positionLoc, int normalLoc, int texCoordLoc);

    // Deletes the GL objects; call while the context that made them is current.
    // The destructor releases whatever is still held.
    void Release();

    GLuint GetVao() const { return vao; }
    GLuint GetVbo() const { return vbo; }
    GLuint GetEbo() const { return ebo; }
    int GetPositionLoc() const { return positionLoc; }
    int GetNormalLoc() const { return normalLoc; }
    int GetTexCoordLoc() const { return texCoordLoc; }

protected:
    GlGeomBase() = default;
    ~GlGeomBase();
    GlGeomBase(const GlGeomBase&) = delete;
    GlGeomBase& operator=(const GlGeomBase&) = delete;

    // Binds the vertex array, draws count indices from byteOffset as triangles, unbinds.
    void DrawElements(int count, size_t byteOffset) const;
    // True when the last BuildBuffers filled both buffers.
    bool lastBuildOk = false;

    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    int positionLoc = 0;
    int normalLoc = -1;
    int texCoordLoc = -1;
};
