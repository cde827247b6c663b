#include "scene/RippleSurface.h"

// Placeholder until the scene lands.
void buildRippleMesh() {}
void drawRippleSurface() {}
