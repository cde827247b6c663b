#pragma once

#include "geometry/GlGeomBase.h"

// Closed unit cylinder: radius 1, axis along y from -1 to 1, two flat caps. The bottom cap,
// the top cap and the side have their own index ranges and draw operations.
class GlGeomCylinder : public GlGeomBase {
public:
    GlGeomCylinder(int slices, int stacks, int rings);

    int IndexCount() const override;
    int VertexCountTextured() const override;
    int VertexCountUntextured() const override;
    void FillBuffers(float* vertices, unsigned int* indices, int positionOffset, int normalOffset,
                     int texCoordOffset, int strideFloats) const override;
    void BuildBuffers(int positionLoc, int normalLoc, int texCoordLoc) override;

    // Slices clamped to 3..255, stacks and rings to 1..255; marks the mesh out of date when a
    // request differs.
    void SetResolution(int newSlices, int newStacks, int newRings);
    void DrawSide();
    void DrawBottomCap();
    void DrawTopCap();

    int GetSlices() const { return slices; }
    int GetStacks() const { return stacks; }
    int GetRings() const { return rings; }
    bool IsUpToDate() const { return upToDate; }

private:
    int slices;
    int stacks;
    int rings;
    bool upToDate = false;
};
