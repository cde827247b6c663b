#pragma once

// Radius of the outermost ring in the mesh's own frame (5 pi in single precision).
constexpr float rippleRadius = 15.707964f;

// Rebuilds the sin(r)/r surface at meshResolution and uploads it.
void buildRippleMesh();
// Draws it with wallMaterial and its texture, one triangle strip per slice.
void drawRippleSurface();
