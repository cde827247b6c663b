#include "geometry/GlGeomSphere.h"

// Placeholder until the geometry lands.
GlGeomSphere::GlGeomSphere(int slices_, int stacks_) : slices(slices_), stacks(stacks_) {}
int GlGeomSphere::IndexCount() const { return 0; }
int GlGeomSphere::VertexCountTextured() const { return 0; }
int GlGeomSphere::VertexCountUntextured() const { return 0; }
void GlGeomSphere::FillBuffers(float*, unsigned int*, int, int, int, int) const {}
void GlGeomSphere::BuildBuffers(int, int, int) {}
void GlGeomSphere::SetResolution(int, int) {}
void GlGeomSphere::Draw() {}
