// GlGeomBase, the abstract mesh with its own vertex array, vertex buffer and index buffer.
#pragma once

#include <GL/glew.h>

#include <cstddef>

// A unit-sized mesh computed on the CPU and kept in its own vertex array, vertex buffer and
// index buffer. Vertices are interleaved floats (position, then normal, then texture
// coordinates, each only if stored); indices are 32-bit, three per triangle, counter-clockwise
// seen from outside.
//
// Lifetime of the GL objects: BuildBuffers creates them with the context that is current then.
// Release() deletes them and must run while that context is still current. The destructor
// deletes whatever is still held (names not zero), so a shape that is destroyed while it
// still holds objects must be destroyed with the context current; a shape that outlives its
// context (a process-wide object) is released before the context goes.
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
    // Records the attribute locations (-1: not stored) and (re)creates the mesh in GL, writing
    // straight into the mapped buffers. When a buffer cannot be mapped, or loses its contents
    // while mapped, it prints one line on standard error and the mesh stays out of date.
    virtual void BuildBuffers(int positionLoc, int normalLoc, int texCoordLoc);

    // Deletes the GL objects and forgets their names; call while the context that made them
    // is current. A later draw builds the mesh again into new objects.
    void Release();
    // Forgets the GL objects' names without a GL call (a reset with no context, or one whose
    // objects went with an earlier context). A later draw builds the mesh again.
    void Forget();

    GLuint GetVao() const { return vao; }
    GLuint GetVbo() const { return vbo; }
    GLuint GetEbo() const { return ebo; }
    int GetPositionLoc() const { return positionLoc; }
    int GetNormalLoc() const { return normalLoc; }
    int GetTexCoordLoc() const { return texCoordLoc; }

protected:
    // className starts the shape's console messages ("GlGeomSphere").
    explicit GlGeomBase(const char* className) : className(className) {}
    ~GlGeomBase();
    GlGeomBase(const GlGeomBase&) = delete;
    GlGeomBase& operator=(const GlGeomBase&) = delete;

    // Largest resolution count of any shape; the fill code keeps per-row and per-column
    // tables of this size.
    static constexpr int maxResolution = 255;
    static int ClampCount(int value, int low, int high)
    {
        return value < low ? low : value > high ? high : value;
    }

    // The first half of every draw: rebuilds with the stored locations (through the virtual
    // BuildBuffers) when the mesh is out of date or was released. True when the buffers hold
    // a mesh that can be drawn.
    bool PrepareDraw(bool upToDate);
    // Binds the vertex array, draws count indices from byteOffset as triangles, unbinds.
    void DrawElements(int count, size_t byteOffset) const;
    // True when the last BuildBuffers filled both buffers (false again after Release).
    bool lastBuildOk = false;

    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    int positionLoc = 0;
    int normalLoc = -1;
    int texCoordLoc = -1;

private:
    const char* className;
};
