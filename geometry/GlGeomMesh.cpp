// GlGeomMesh: copying a given mesh into the mapped buffers of GlGeomBase.
#include "geometry/GlGeomMesh.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "geometry/VertexWriter.h"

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
    upToDate = lastBuildOk;
}

void GlGeomMesh::SetMesh(std::vector<float> newVertices, std::vector<unsigned int> newIndices)
{
    vertices = std::move(newVertices);
    indices = std::move(newIndices);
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
    count = std::min(count, indices.size() - first);
    DrawElements(int(count), first * sizeof(unsigned int));
}
