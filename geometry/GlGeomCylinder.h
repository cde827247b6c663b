// GlGeomCylinder, the closed unit cylinder with separately drawn side and caps.
#pragma once

#include "geometry/GlGeomBase.h"

// Closed unit cylinder: radius 1, axis along y from -1 to 1, two flat caps. The bottom cap,
// the top cap and the side have their own index ranges, in that order, and their own draw
// operations. Vertex 0 is the bottom centre, then the bottom-cap rings slice by slice, the top
// centre, the top-cap rings, and the side columns (column 0 on the -z side).
class GlGeomCylinder : public GlGeomBase {
public:
    // No GL call; counts outside 1..255 are brought into that range.
    GlGeomCylinder(int slices, int stacks, int rings);

    int IndexCount() const override;
    int VertexCountTextured() const override;
    int VertexCountUntextured() const override;
    void FillBuffers(float* vertices, unsigned int* indices, int positionOffset, int normalOffset,
                     int texCoordOffset, int strideFloats) const override;
    void BuildBuffers(int positionLoc, int normalLoc, int texCoordLoc) override;

    // Slices clamped to 3..255, stacks and rings to 1..255; marks the mesh out of date when a
    // request differs from the current counts (compared before clamping).
    void SetResolution(int newSlices, int newStacks, int newRings);
    // Each rebuilds the mesh if it is out of date, then draws its own index range; nothing is
    // drawn while the buffers cannot be filled.
    void DrawSide();
    void DrawBottomCap();
    void DrawTopCap();

    int GetSlices() const { return slices; }
    int GetStacks() const { return stacks; }
    int GetRings() const { return rings; }
    bool IsUpToDate() const { return upToDate && lastBuildOk; }

private:
    // Indices of one cap: a centre triangle and two triangles per ring quad, per slice.
    int CapIndexCount() const { return 3 * slices * (2 * rings - 1); }

    int slices;
    int stacks;
    int rings;
    bool upToDate = false;
};
