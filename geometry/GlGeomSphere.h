#pragma once

#include "geometry/GlGeomBase.h"

// Unit sphere, poles on the y axis, as a latitude-longitude grid with one vertex per pole.
class GlGeomSphere : public GlGeomBase {
public:
    GlGeomSphere(int slices, int stacks);

    int IndexCount() const override;
    int VertexCountTextured() const override;
    int VertexCountUntextured() const override;
    void FillBuffers(float* vertices, unsigned int* indices, int positionOffset, int normalOffset,
                     int texCoordOffset, int strideFloats) const override;
    void BuildBuffers(int positionLoc, int normalLoc, int texCoordLoc) override;

    // Counts clamped to 3..255; marks the mesh out of date when a request differs.
    void SetResolution(int newSlices, int newStacks);
    // Rebuilds if out of date, then draws the whole mesh.
    void Draw();

    int GetSlices() const { return slices; }
    int GetStacks() const { return stacks; }
    bool IsUpToDate() const { return upToDate; }

private:
    int slices;
    int stacks;
    bool upToDate = false;
};
