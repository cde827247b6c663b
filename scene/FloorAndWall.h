#pragma once

#include <GL/glew.h>

extern GLuint sceneVaos[3];  // [0] floor, [1] ripple surface, [2] back wall
extern GLuint sceneVbos[3];
extern GLuint quadEbo;       // the four quad indices of floor and wall
extern GLuint rippleEbo;

// Gives the scene meshes their attribute locations and creates the floor, wall and ripple buffers.
void setupSceneGeometry();

// The two quads as uploaded: 4 vertices of 8 floats (position, normal, texture coordinates).
extern const float floorVertices[32];
extern const float wallVertices[32];
extern const unsigned int quadIndices[4];
// Attribute pointers 0, 1, 2 of the 32-byte vertex format on the bound array buffer.
void setSurfaceAttribPointers();
