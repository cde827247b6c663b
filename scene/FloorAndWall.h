#pragma once

#include <GL/glew.h>

extern GLuint sceneVaos[3];  // [0] floor, [1] ripple surface, [2] back wall
extern GLuint sceneVbos[3];
extern GLuint quadEbo;       // the four quad indices of floor and wall
extern GLuint rippleEbo;

// Gives the scene meshes their attribute locations and creates the floor, wall and ripple buffers.
void setupSceneGeometry();
