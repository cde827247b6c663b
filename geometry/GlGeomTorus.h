#pragma once

#include "geometry/GlGeomBase.h"

// Ring torus: central circle of radius 1 in the xz plane, tube of radius minorRadius.
class GlGeomTorus : public GlGeomBase {
public:
    GlGeomTorus(int sides = 4, int rings = 4, float minorRadius = 0.75f);

    int IndexCount() const override;
    int VertexCountTextured() const override;
    int VertexCountUntextured() const override;
    void FillBuffers(float* vertices, unsigned int* indices, int positionOffset, int normalOffset,
                     int texCoordOffset, int strideFloats) const override;
    void BuildBuffers(int positionLoc, int normalLoc, int texCoordLoc) override;

    // Counts clamped to 3..255, radius as given; marks the mesh out of date when a request differs.
    void SetResolution(int newSides, int newRings, float newMinorRadius);
    // Rebuilds if out of date, then draws the whole mesh.
    void Draw();

    int GetSides() const { return sides; }
    int GetRings() const { return rings; }
    float GetMinorRadius() const { return minorRadius; }
    bool IsUpToDate() const { return upToDate; }

private:
    int sides;
    int rings;
    float minorRadius;
    bool upToDate = false;
};
