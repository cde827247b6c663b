// The ripple surface: mesh computation, buildRippleMesh and drawRippleSurface.
#pragma once

#include <cstddef>
#include <vector>

#include "scene/DefaultInitAllocator.h"
#include "scene/ObjectMesh.h"

// Radius of the outermost ring in the mesh's own frame (5 pi in single precision).
constexpr float rippleRadius = 15.707964f;

// The surface's CPU lists at one resolution: (n*n + 1) vertices of 8 floats (position,
// normal, texture coordinates) and n strips of 2n + 1 indices.
// The lists are allocated without being zeroed first: the fill writes every element.
struct RippleMeshData {
    std::vector<float, DefaultInitAllocator<float>> vertices;
    std::vector<unsigned int, DefaultInitAllocator<unsigned int>> indices;
};
RippleMeshData computeRippleMesh(int n);

// The lengths of the two lists at resolution n, in floats and in indices.
std::size_t rippleVertexFloats(int n);
std::size_t rippleIndexCount(int n);
// Writes the lists at resolution n into memory of those lengths.
void fillRippleMesh(int n, float* vertices, unsigned int* indices);

// The surface's mesh in sceneVaos[rippleSlot], sceneVbos[rippleSlot] and rippleEbo
// (FloorAndWall.h): made at meshResolution, and made again at once when it changes.
extern const ObjectMesh rippleMesh;
// Rebuilds the sin(r)/r surface at meshResolution and uploads it into those buffers.
void buildRippleMesh();
// Draws it, one triangle strip per slice, with its vertex array bound; its row of sceneObjects
// gives the program, material, model-view matrix and texture.
void drawRippleSurface();
