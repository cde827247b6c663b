// GlGeomSphere, the unit sphere on a latitude-longitude grid.
#pragma once

#include "geometry/GlGeomBase.h"

// Unit sphere, poles on the y axis, as a latitude-longitude grid with one vertex per pole.
// Vertex 0 is the south pole, vertex 1 the north pole; column i (around y, starting on the
// -z side and turning towards -x) holds the stacks - 1 vertices between the poles.
class GlGeomSphere : public GlGeomBase {
public:
    // No GL call; counts outside 1..255 are brought into that range.
    GlGeomSphere(int slices, int stacks);

    int IndexCount() const override;
    int VertexCountTextured() const override;
    int VertexCountUntextured() const override;
    void FillBuffers(float* vertices, unsigned int* indices, int positionOffset, int normalOffset,
                     int texCoordOffset, int strideFloats) const override;
    void BuildBuffers(int positionLoc, int normalLoc, int texCoordLoc) override;

    // Counts clamped to 3..255; marks the mesh out of date when a request differs from the
    // current counts (compared before clamping).
    void SetResolution(int newSlices, int newStacks);
    // Rebuilds if out of date, then draws the whole mesh; draws nothing while the buffers
    // cannot be filled.
    void Draw();

    int GetSlices() const { return slices; }
    int GetStacks() const { return stacks; }
    bool IsUpToDate() const { return upToDate && lastBuildOk; }

private:
    int slices;
    int stacks;
    bool upToDate = false;
};
