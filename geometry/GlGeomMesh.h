// GlGeomMesh, a mesh given as arrays (a model read from a file) rather than computed.
#pragma once

#include <vector>

#include "geometry/GlGeomBase.h"

// A triangle mesh handed over whole: vertices of 8 floats (position, normal, texture
// coordinates), indices three a triangle. Built and drawn like the other shapes: BuildBuffers
// writes the attributes chosen by the locations straight into the mapped buffers (positions
// only, for a location of -1 for the others), Draw rebuilds after SetMesh.
class GlGeomMesh : public GlGeomBase {
public:
    // Floats per vertex of the arrays given to SetMesh.
    static constexpr int floatsPerVertex = 8;

    // No GL call; an empty mesh.
    GlGeomMesh();

    int IndexCount() const override { return int(indices.size()); }
    int VertexCountTextured() const override { return int(vertices.size() / floatsPerVertex); }
    int VertexCountUntextured() const override { return VertexCountTextured(); }
    void FillBuffers(float* vertices, unsigned int* indices, int positionOffset, int normalOffset,
                     int texCoordOffset, int strideFloats) const override;
    void BuildBuffers(int positionLoc, int normalLoc, int texCoordLoc) override;

    // Takes the mesh (every index below the vertex count) and marks it out of date; it goes
    // into the buffers at the next build or draw.
    void SetMesh(std::vector<float> vertices, std::vector<unsigned int> indices);
    // Rebuilds if out of date, then draws every triangle; draws nothing while the buffers
    // cannot be filled or the mesh is empty.
    void Draw();
    // The same for count indices from first (one material's triangles), clipped to the mesh.
    void DrawRange(size_t first, size_t count);

    bool IsUpToDate() const { return upToDate && lastBuildOk; }

    // A build in slices, for a mesh too large to copy within one frame, with all three
    // attributes at the locations given: StartSlicedBuild makes the vertex array and its
    // buffers, BuildSlice copies at most maxBytes more of the vertices and then the indices
    // (each buffer sized at its first slice) and is true once all is in (then the mesh is up
    // to date).
    void StartSlicedBuild(int positionLoc, int normalLoc, int texCoordLoc);
    bool BuildSlice(size_t maxBytes);
    // Exchanges everything with other: the arrays, the GL objects and their state.
    void Swap(GlGeomMesh& other);

private:
    std::vector<float> vertices;
    std::vector<unsigned int> indices;
    bool upToDate = false;
    size_t slicedBytes = 0;  // of the vertices and then the indices, copied by BuildSlice
};
