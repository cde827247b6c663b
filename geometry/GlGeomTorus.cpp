// GlGeomTorus: counts, vertices and indices of the ring torus.
#include "geometry/GlGeomTorus.h"

#include "geometry/MeshAngles.h"
#include "geometry/VertexWriter.h"

// Turns two counts and a tube radius into an indexed triangle mesh. The count methods give the
// sizes that FillBuffers writes, so the two must change together. SetResolution only stores new
// values and clears upToDate; the mesh is rebuilt at the next Draw, and BuildBuffers sets the flag
// again if the build succeeded.
GlGeomTorus::GlGeomTorus(int sides_, int rings_, float minorRadius_)
    : GlGeomBase("GlGeomTorus"), sides(ClampCount(sides_, 1, maxResolution)),
      rings(ClampCount(rings_, 1, maxResolution)), minorRadius(minorRadius_)
{
}

// Each grid cell is two triangles of three indices, with or without texture coordinates: 4 rings
// by 4 sides give 96.
int GlGeomTorus::IndexCount() const { return 6 * rings * sides; }
int GlGeomTorus::VertexCountTextured() const { return (rings + 1) * (sides + 1); }
int GlGeomTorus::VertexCountUntextured() const { return rings * sides; }

void GlGeomTorus::FillBuffers(float* vertices, unsigned int* indices, int positionOffset,
                              int normalOffset, int texCoordOffset, int strideFloats) const
{
    // Copies: the index stores could otherwise alias the members and force reloads.
    const int nSides = sides, nRings = rings;
    const VertexWriter out(vertices, positionOffset, normalOffset, texCoordOffset, strideFloats);
    const bool textured = out.Textured();
    // With texture coordinates the last ring and the last side repeat the first ones.
    const int ringCount = textured ? nRings + 1 : nRings;
    // At most maxResolution + 1, which is the size of the tube arrays below; the clamped side
    // count keeps the loop inside them.
    const int width = textured ? nSides + 1 : nSides;
    const float r = minorRadius;

    // Around the tube, the same for every ring: -cos phi, -sin phi, the distance from the
    // axis d = 1 + r(-cos phi), and t.
    float tubeNegCos[maxResolution + 1], tubeNegSin[maxResolution + 1];
    float tubeD[maxResolution + 1], tubeT[maxResolution + 1];
    for (int j = 0; j < width; ++j) {
        const SinCos f = SinCosOf(TurnAngle(j, nSides));
        tubeNegCos[j] = -f.cos;
        tubeNegSin[j] = -f.sin;
        // With r = 0.75, j = 0 gives 1 - 0.75 = 0.25, the inner edge of the ring.
        tubeD[j] = 1.0f + r * tubeNegCos[j];
        tubeT[j] = static_cast<float>(j) / static_cast<float>(nSides);
    }
    int v = 0;
    for (int i = 0; i < ringCount; ++i) {
        // TurnAngle takes i modulo nRings, so the repeated last ring lands exactly on the first
        // while s reaches 1.
        const SinCos t = SinCosOf(TurnAngle(i, nRings));
        const float dirX = -t.sin, dirZ = -t.cos;
        const float s = static_cast<float>(i) / static_cast<float>(nRings);
        for (int j = 0; j < width; ++j, ++v) {
            out.Put(v, tubeD[j] * dirX, r * tubeNegSin[j], tubeD[j] * dirZ, tubeNegCos[j] * dirX,
                    tubeNegSin[j], tubeNegCos[j] * dirZ, s, tubeT[j]);
        }
    }

    unsigned int* p = indices;
    for (int a = 0; a < nRings; ++a) {
        // Without the repeated ring the last row joins back to row 0.
        const int nextA = textured ? a + 1 : (a + 1) % nRings;
        const unsigned int row = static_cast<unsigned int>(width * a);
        const unsigned int nextRow = static_cast<unsigned int>(width * nextA);
        for (int b = 0; b < nSides; ++b) {
            const unsigned int j = static_cast<unsigned int>(b);
            const unsigned int nextJ = static_cast<unsigned int>(textured ? b + 1 : (b + 1) % nSides);
            // The two triangles share the diagonal from nextRow + j to row + nextJ and run
            // counterclockwise seen from outside. Untextured 4 by 4, last cell: 3, 12, 15 and 3,
            // 0, 12.
            p[0] = nextRow + j;
            p[1] = row + nextJ;
            p[2] = row + j;
            p[3] = nextRow + j;
            p[4] = nextRow + nextJ;
            p[5] = row + nextJ;
            p += 6;
        }
    }
}

void GlGeomTorus::BuildBuffers(int positionLoc_, int normalLoc_, int texCoordLoc_)
{
    GlGeomBase::BuildBuffers(positionLoc_, normalLoc_, texCoordLoc_);
    upToDate = lastBuildOk;
}

void GlGeomTorus::SetResolution(int newSides, int newRings, float newMinorRadius)
{
    // With 3 sides stored, asking for 2 again still causes a rebuild, of the same mesh.
    if (newSides == sides && newRings == rings && newMinorRadius == minorRadius) return;
    sides = ClampCount(newSides, 3, maxResolution);
    rings = ClampCount(newRings, 3, maxResolution);
    minorRadius = newMinorRadius;
    upToDate = false;
}

void GlGeomTorus::Draw()
{
    if (!PrepareDraw(upToDate)) return;
    DrawElements(IndexCountToDraw(), 0);
}
