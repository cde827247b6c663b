// GlGeomSphere: counts, vertices and indices of the latitude-longitude sphere.
#include "geometry/GlGeomSphere.h"

#include "geometry/MeshAngles.h"
#include "geometry/VertexWriter.h"
#include "math/Pi.h"

GlGeomSphere::GlGeomSphere(int slices_, int stacks_)
    : GlGeomBase("GlGeomSphere"), slices(ClampCount(slices_, 1, maxResolution)),
      stacks(ClampCount(stacks_, 1, maxResolution))
{
}

int GlGeomSphere::IndexCount() const { return 6 * slices * (stacks - 1); }
int GlGeomSphere::VertexCountTextured() const { return (stacks - 1) * (slices + 1) + 2; }
int GlGeomSphere::VertexCountUntextured() const { return (stacks - 1) * slices + 2; }

void GlGeomSphere::FillBuffers(float* vertices, unsigned int* indices, int positionOffset,
                               int normalOffset, int texCoordOffset, int strideFloats) const
{
    // Copies: the index stores could otherwise alias the members and force reloads.
    const int nSlices = slices, nStacks = stacks;
    const VertexWriter out(vertices, positionOffset, normalOffset, texCoordOffset, strideFloats);
    const bool textured = out.Textured();
    const int columns = textured ? nSlices + 1 : nSlices;

    // Latitude terms, the same for every column: sin phi (exactly 0 at the north pole),
    // y = -cos phi, and t.
    float rowSin[maxResolution + 1], rowY[maxResolution + 1], rowT[maxResolution + 1];
    for (int j = 0; j <= nStacks; ++j) {
        const float phi = (static_cast<float>(j) / static_cast<float>(nStacks)) * piFloat;
        const SinCos p = SinCosOf(phi);
        rowSin[j] = j == nStacks ? 0.0f : p.sin;
        rowY[j] = -p.cos;
        rowT[j] = static_cast<float>(j) / static_cast<float>(nStacks);
    }

    for (int i = 0; i < columns; ++i) {
        const SinCos t = SinCosOf(TurnAngle(i, nSlices));
        if (i == 0) {
            // Each pole once, from column 0: vertex 0 south, vertex 1 north.
            for (int pole = 0; pole < 2; ++pole) {
                const int j = pole == 0 ? 0 : nStacks;
                const float x = -t.sin * rowSin[j], y = rowY[j], z = -t.cos * rowSin[j];
                out.Put(pole, x, y, z, x, y, z, 0.5f, rowT[j]);
            }
        }
        const float s = static_cast<float>(i) / static_cast<float>(nSlices);
        int v = (nStacks - 1) * i + 2;
        for (int j = 1; j < nStacks; ++j, ++v) {
            const float x = -t.sin * rowSin[j], y = rowY[j], z = -t.cos * rowSin[j];
            out.Put(v, x, y, z, x, y, z, s, rowT[j]);
        }
    }

    // One strip per column from the south pole to the north pole, each quad split along the
    // diagonal from V(i, k) to V(i+1, k+1). Without texture coordinates the last column
    // closes onto column 0.
    const unsigned int rowsPerColumn = static_cast<unsigned int>(nStacks - 1);
    unsigned int* p = indices;
    for (int i = 0; i < nSlices; ++i) {
        const int next = textured ? i + 1 : (i + 1) % nSlices;
        const unsigned int here0 = rowsPerColumn * static_cast<unsigned int>(i) + 1;
        const unsigned int next0 = rowsPerColumn * static_cast<unsigned int>(next) + 1;
        unsigned int a = 0, b = next0 + 1;
        for (int j = 2; j <= nStacks; ++j) {
            const unsigned int c = here0 + static_cast<unsigned int>(j - 1);
            const unsigned int d = j == nStacks ? 1u : next0 + static_cast<unsigned int>(j);
            p[0] = a;
            p[1] = b;
            p[2] = c;
            p[3] = c;
            p[4] = b;
            p[5] = d;
            p += 6;
            a = c;
            b = d;
        }
    }
}

void GlGeomSphere::BuildBuffers(int positionLoc_, int normalLoc_, int texCoordLoc_)
{
    GlGeomBase::BuildBuffers(positionLoc_, normalLoc_, texCoordLoc_);
    upToDate = lastBuildOk;
}

void GlGeomSphere::SetResolution(int newSlices, int newStacks)
{
    if (newSlices == slices && newStacks == stacks) return;
    slices = ClampCount(newSlices, 3, maxResolution);
    stacks = ClampCount(newStacks, 3, maxResolution);
    upToDate = false;
}

void GlGeomSphere::Draw()
{
    if (!PrepareDraw(upToDate)) return;
    DrawElements(IndexCountToDraw(), 0);
}
