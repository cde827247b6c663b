// GlGeomTorus, the ring torus about the y axis.
#pragma once

#include "geometry/GlGeomBase.h"

// Ring torus: central circle of radius 1 in the xz plane, tube of radius minorRadius. A grid
// of rings (around the y axis, starting on the -z side) by sides (around the tube, starting at
// the point nearest the axis); vertex (i, j) is number W * i + j with W the row width.
class GlGeomTorus : public GlGeomBase {
public:
    // No GL call; counts outside 1..255 are brought into that range.
    GlGeomTorus(int sides = 4, int rings = 4, float minorRadius = 0.75f);

    int IndexCount() const override;
    int VertexCountTextured() const override;
    int VertexCountUntextured() const override;
    void FillBuffers(float* vertices, unsigned int* indices, int positionOffset, int normalOffset,
                     int texCoordOffset, int strideFloats) const override;
    void BuildBuffers(int positionLoc, int normalLoc, int texCoordLoc) override;

    // Counts clamped to 3..255, radius as given; marks the mesh out of date when a request
    // differs from the current values (compared before clamping).
    void SetResolution(int newSides, int newRings, float newMinorRadius);
    // Rebuilds if out of date, then draws the whole mesh; draws nothing while the buffers
    // cannot be filled.
    void Draw();

    int GetSides() const { return sides; }
    int GetRings() const { return rings; }
    float GetMinorRadius() const { return minorRadius; }
    bool IsUpToDate() const { return upToDate && lastBuildOk; }

private:
    int sides;
    int rings;
    float minorRadius;
    bool upToDate = false;
};
