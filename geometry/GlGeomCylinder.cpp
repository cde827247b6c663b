#include "geometry/GlGeomCylinder.h"

// Placeholder until the geometry lands.
GlGeomCylinder::GlGeomCylinder(int slices_, int stacks_, int rings_) : slices(slices_), stacks(stacks_), rings(rings_) {}
int GlGeomCylinder::IndexCount() const { return 0; }
int GlGeomCylinder::VertexCountTextured() const { return 0; }
int GlGeomCylinder::VertexCountUntextured() const { return 0; }
void GlGeomCylinder::FillBuffers(float*, unsigned int*, int, int, int, int) const {}
void GlGeomCylinder::BuildBuffers(int, int, int) {}
void GlGeomCylinder::SetResolution(int, int, int) {}
void GlGeomCylinder::DrawSide() {}
void GlGeomCylinder::DrawBottomCap() {}
void GlGeomCylinder::DrawTopCap() {}
