#include "geometry/GlGeomTorus.h"

// Placeholder until the geometry lands.
GlGeomTorus::GlGeomTorus(int sides_, int rings_, float minorRadius_) : sides(sides_), rings(rings_), minorRadius(minorRadius_) {}
int GlGeomTorus::IndexCount() const { return 0; }
int GlGeomTorus::VertexCountTextured() const { return 0; }
int GlGeomTorus::VertexCountUntextured() const { return 0; }
void GlGeomTorus::FillBuffers(float*, unsigned int*, int, int, int, int) const {}
void GlGeomTorus::BuildBuffers(int, int, int) {}
void GlGeomTorus::SetResolution(int, int, float) {}
void GlGeomTorus::Draw() {}
