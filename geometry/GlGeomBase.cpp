#include "geometry/GlGeomBase.h"

// Placeholder until the geometry lands.
GlGeomBase::~GlGeomBase() {}
void GlGeomBase::BuildBuffers(int, int, int) {}
void GlGeomBase::Release() {}
void GlGeomBase::DrawElements(int, size_t) const {}
