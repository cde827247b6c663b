// The ripple surface: mesh computation, buildRippleMesh and drawRippleSurface.
#pragma once

#include <vector>

// Radius of the outermost ring in the mesh's own frame (5 pi in single precision).
constexpr float rippleRadius = 15.707964f;

// The surface's CPU lists at one resolution: (n*n + 1) vertices of 8 floats (position,
// normal, texture coordinates) and n strips of 2n + 1 indices.
struct RippleMeshData {
    std::vector<float> vertices;
    std::vector<unsigned int> indices;
};
RippleMeshData computeRippleMesh(int n);

// Rebuilds the sin(r)/r surface at meshResolution and uploads it.
void buildRippleMesh();
// Draws it with wallMaterial and its texture, one triangle strip per slice.
void drawRippleSurface();
