// GlGeomCylinder: counts, vertices and indices of the side and the two caps, and their draws.
#include "geometry/GlGeomCylinder.h"

#include "geometry/MeshAngles.h"
#include "geometry/VertexWriter.h"

GlGeomCylinder::GlGeomCylinder(int slices_, int stacks_, int rings_)
    : GlGeomBase("GlGeomCylinder"), slices(ClampCount(slices_, 1, maxResolution)),
      stacks(ClampCount(stacks_, 1, maxResolution)), rings(ClampCount(rings_, 1, maxResolution))
{
}

int GlGeomCylinder::IndexCount() const { return 6 * slices * (stacks + 2 * rings - 1); }

int GlGeomCylinder::VertexCountTextured() const
{
    return (stacks + 1) * (slices + 1) + 2 * (rings * slices + 1);
}

int GlGeomCylinder::VertexCountUntextured() const { return (stacks + 2 * rings + 1) * slices + 2; }

void GlGeomCylinder::FillBuffers(float* vertices, unsigned int* indices, int positionOffset,
                                 int normalOffset, int texCoordOffset, int strideFloats) const
{
    // Copies: the index stores could otherwise alias the members and force reloads.
    const int nSlices = slices, nStacks = stacks, nRings = rings;
    const VertexWriter out(vertices, positionOffset, normalOffset, texCoordOffset, strideFloats);
    const bool textured = out.Textured();
    const int columns = textured ? nSlices + 1 : nSlices;
    const int topCentre = nRings * nSlices + 1;
    const int sideStart = 2 * nRings * nSlices + 2;

    // Direction (-sin theta, -cos theta) of each slice, the cap ring radii and the side rows.
    float dirX[maxResolution], dirZ[maxResolution];
    for (int i = 0; i < nSlices; ++i) {
        const SinCos t = SinCosOf(TurnAngle(i, nSlices));
        dirX[i] = -t.sin;
        dirZ[i] = -t.cos;
    }
    float ringRho[maxResolution + 1], rowT[maxResolution + 1];
    for (int k = 1; k <= nRings; ++k) ringRho[k] = static_cast<float>(k) / static_cast<float>(nRings);
    for (int m = 0; m <= nStacks; ++m) rowT[m] = static_cast<float>(m) / static_cast<float>(nStacks);

    // The caps, textured by a planar projection onto xz (the bottom one mirrored in s). Written
    // in vertex order: bottom centre and rings, then top centre and rings.
    out.Put(0, 0.0f, -1.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.5f, 0.5f);
    for (int i = 0; i < nSlices; ++i) {
        for (int k = 1; k <= nRings; ++k) {
            const float x = ringRho[k] * dirX[i], z = ringRho[k] * dirZ[i];
            out.Put(nRings * i + k, x, -1.0f, z, 0.0f, -1.0f, 0.0f, 1.0f - (x + 1.0f) * 0.5f,
                    (1.0f - z) * 0.5f);
        }
    }
    out.Put(topCentre, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.5f, 0.5f);
    for (int i = 0; i < nSlices; ++i) {
        for (int k = 1; k <= nRings; ++k) {
            const float x = ringRho[k] * dirX[i], z = ringRho[k] * dirZ[i];
            out.Put(topCentre + nRings * i + k, x, 1.0f, z, 0.0f, 1.0f, 0.0f, (x + 1.0f) * 0.5f,
                    (1.0f - z) * 0.5f);
        }
    }
    // The side; with texture coordinates column slices repeats column 0 with s = 1.
    for (int i = 0; i < columns; ++i) {
        const float x = dirX[i % nSlices], z = dirZ[i % nSlices];
        const float s = static_cast<float>(i) / static_cast<float>(nSlices);
        const int first = sideStart + (nStacks + 1) * i;
        for (int m = 0; m <= nStacks; ++m)
            out.Put(first + m, x, rowT[m] * 2.0f - 1.0f, z, x, 0.0f, z, s, rowT[m]);
    }

    unsigned int* p = indices;
    auto emit = [&p](int a, int b, int c) {
        p[0] = static_cast<unsigned int>(a);
        p[1] = static_cast<unsigned int>(b);
        p[2] = static_cast<unsigned int>(c);
        p += 3;
    };
    // Caps: B(i, k) = rings * i + k and T(i, k) = topCentre + rings * i + k; the caps have no
    // texture seam, so their slices always wrap.
    for (int i = 0; i < nSlices; ++i) {
        const int here = nRings * i, next = nRings * ((i + 1) % nSlices);
        emit(0, next + 1, here + 1);
        for (int k = 1; k < nRings; ++k) {
            emit(here + k, next + k, next + k + 1);
            emit(here + k, next + k + 1, here + k + 1);
        }
    }
    for (int i = 0; i < nSlices; ++i) {
        const int here = topCentre + nRings * i, next = topCentre + nRings * ((i + 1) % nSlices);
        emit(topCentre, here + 1, next + 1);
        for (int k = 1; k < nRings; ++k) {
            emit(next + k, here + k, here + k + 1);
            emit(next + k, here + k + 1, next + k + 1);
        }
    }
    // Side: S(i, m) = sideStart + (stacks + 1) * i + m.
    for (int i = 0; i < nSlices; ++i) {
        const int nextColumn = textured ? i + 1 : (i + 1) % nSlices;
        const int here = sideStart + (nStacks + 1) * i;
        const int next = sideStart + (nStacks + 1) * nextColumn;
        for (int m = 0; m < nStacks; ++m) {
            emit(next + m, here + m + 1, here + m);
            emit(next + m, next + m + 1, here + m + 1);
        }
    }
}

void GlGeomCylinder::BuildBuffers(int positionLoc_, int normalLoc_, int texCoordLoc_)
{
    GlGeomBase::BuildBuffers(positionLoc_, normalLoc_, texCoordLoc_);
    upToDate = lastBuildOk;
}

void GlGeomCylinder::SetResolution(int newSlices, int newStacks, int newRings)
{
    if (newSlices == slices && newStacks == stacks && newRings == rings) return;
    slices = ClampCount(newSlices, 3, maxResolution);
    stacks = ClampCount(newStacks, 1, maxResolution);
    rings = ClampCount(newRings, 1, maxResolution);
    upToDate = false;
}

// Count and offset are taken after the rebuild check: a rebuild may change them.
void GlGeomCylinder::DrawBottomCap()
{
    if (!PrepareDraw(upToDate)) return;
    DrawElements(CapIndexCount(), 0);
}

void GlGeomCylinder::DrawTopCap()
{
    if (!PrepareDraw(upToDate)) return;
    DrawElements(CapIndexCount(), 4 * static_cast<size_t>(CapIndexCount()));
}

void GlGeomCylinder::DrawSide()
{
    if (!PrepareDraw(upToDate)) return;
    DrawElements(6 * slices * stacks, 8 * static_cast<size_t>(CapIndexCount()));
}
