// GlGeomMesh: copying a given mesh into the mapped buffers of GlGeomBase.
#include "geometry/GlGeomMesh.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "geometry/VertexWriter.h"

// Holds one interleaved mesh in memory and moves it to the GL buffers by one of two paths.
// BuildBuffers goes through GlGeomBase, with FillBuffers writing the arrays into the memory it is
// given. StartSlicedBuild followed by repeated BuildSlice calls uploads the same arrays piece by
// piece, with slicedBytes carrying the progress between calls. Both paths end by setting upToDate,
// which SetMesh clears and the draw methods pass to PrepareDraw.
GlGeomMesh::GlGeomMesh() : GlGeomBase("GlGeomMesh") {}

void GlGeomMesh::FillBuffers(float* out, unsigned int* outIndices, int positionOffset,
                             int normalOffset, int texCoordOffset, int strideFloats) const
{
    const int count = VertexCountTextured();
    if (count == 0 || indices.empty()) return;  // nothing mapped, nothing to write
    if (positionOffset == 0 && normalOffset == 3 && texCoordOffset == 6 && strideFloats == floatsPerVertex) {
        // The stored layout itself: one copy.
        std::memcpy(out, vertices.data(), vertices.size() * sizeof(float));
    } else {
        // A negative normal or texture offset makes the writer leave that attribute out, so a
        // record may be shorter than the eight floats read here.
        const VertexWriter writer(out, positionOffset, normalOffset, texCoordOffset, strideFloats);
        for (int v = 0; v < count; ++v) {
            const float* r = vertices.data() + size_t(v) * floatsPerVertex;
            writer.Put(v, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]);
        }
    }
    std::memcpy(outIndices, indices.data(), indices.size() * sizeof(unsigned int));
}

void GlGeomMesh::BuildBuffers(int positionLoc_, int normalLoc_, int texCoordLoc_)
{
    GlGeomBase::BuildBuffers(positionLoc_, normalLoc_, texCoordLoc_);
    // A build that did not succeed leaves the mesh marked out of date.
    upToDate = lastBuildOk;
}

void GlGeomMesh::SetMesh(std::vector<float> newVertices, std::vector<unsigned int> newIndices)
{
    vertices = std::move(newVertices);
    indices = std::move(newIndices);
    // slicedBytes is not reset here, so a sliced build of the new arrays has to begin with
    // StartSlicedBuild.
    upToDate = false;
}

void GlGeomMesh::Draw()
{
    if (indices.empty() || !PrepareDraw(upToDate)) return;
    DrawElements(IndexCountToDraw(), 0);
}

void GlGeomMesh::DrawRange(size_t first, size_t count)
{
    if (first >= indices.size() || !PrepareDraw(upToDate)) return;
    // The test above keeps first below the size, so the subtraction cannot wrap. With 12 indices,
    // first 9 and count 6, 3 are drawn.
    count = std::min(count, indices.size() - first);
    DrawElements(int(count), first * sizeof(unsigned int));
}

void GlGeomMesh::StartSlicedBuild(int positionLoc_, int normalLoc_, int texCoordLoc_)
{
    // Must precede the glGen calls, which overwrite the old object names.
    Release();
    positionLoc = positionLoc_;
    normalLoc = normalLoc_;
    texCoordLoc = texCoordLoc_;
    upToDate = false;
    slicedBytes = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    // The stored layout: position, normal and texture coordinates of each vertex together.
    const GLsizei stride = floatsPerVertex * sizeof(float);
    const int locations[3] = {positionLoc, normalLoc, texCoordLoc};
    const int sizes[3] = {3, 3, 2}, offsets[3] = {0, 3, 6};
    for (int a = 0; a < 3; ++a) {
        glVertexAttribPointer(GLuint(locations[a]), sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsets[a] * sizeof(float)));
        glEnableVertexAttribArray(GLuint(locations[a]));
    }
    // The vertex array is unbound first; clearing the element buffer binding while it was still
    // bound would detach ebo from it.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    lastBuildOk = true;
}

bool GlGeomMesh::BuildSlice(size_t maxBytes)
{
    const size_t vertexBytes = vertices.size() * sizeof(float);
    const size_t indexBytes = indices.size() * sizeof(unsigned int);
    // One call may finish the vertices and go on into the indices. With 3200 vertex bytes, 1200
    // index bytes and maxBytes 2000, the calls copy 2000, then 1200 and 800, then 400.
    while (maxBytes > 0 && slicedBytes < vertexBytes + indexBytes) {
        const bool inVertices = slicedBytes < vertexBytes;
        const size_t at = inVertices ? slicedBytes : slicedBytes - vertexBytes;
        const size_t n = std::min(maxBytes, (inVertices ? vertexBytes : indexBytes) - at);
        const GLenum target = inVertices ? GL_ARRAY_BUFFER : GL_ELEMENT_ARRAY_BUFFER;
        const char* from = inVertices ? reinterpret_cast<const char*>(vertices.data())
                                      : reinterpret_cast<const char*>(indices.data());
        // The index buffer is bound through the vertex array, which holds it.
        if (!inVertices) glBindVertexArray(vao);
        glBindBuffer(target, inVertices ? vbo : ebo);
        // Each buffer takes its whole size at its first slice, in a frame of its own part of
        // the work rather than all at the start.
        if (at == 0) glBufferData(target, GLsizeiptr(inVertices ? vertexBytes : indexBytes), nullptr, GL_STATIC_DRAW);
        glBufferSubData(target, GLintptr(at), GLsizeiptr(n), from + at);
        if (!inVertices) glBindVertexArray(0);
        else glBindBuffer(GL_ARRAY_BUFFER, 0);
        slicedBytes += n;
        maxBytes -= n;
    }
    // An empty mesh compares 0 with 0 and is complete at the first call.
    upToDate = slicedBytes == vertexBytes + indexBytes;
    return upToDate;
}

void GlGeomMesh::Swap(GlGeomMesh& other)
{
    std::swap(vertices, other.vertices);
    std::swap(indices, other.indices);
    std::swap(upToDate, other.upToDate);
    // Progress travels with the arrays and buffer names, so a half-done sliced build can continue
    // on the other object.
    std::swap(slicedBytes, other.slicedBytes);
    std::swap(lastBuildOk, other.lastBuildOk);
    std::swap(vao, other.vao);
    std::swap(vbo, other.vbo);
    std::swap(ebo, other.ebo);
    std::swap(positionLoc, other.positionLoc);
    std::swap(normalLoc, other.normalLoc);
    std::swap(texCoordLoc, other.texCoordLoc);
}
