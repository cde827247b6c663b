#include "scene/FloorAndWall.h"

// Placeholder until the scene lands.
GLuint sceneVaos[3];
GLuint sceneVbos[3];
GLuint quadEbo;
GLuint rippleEbo;
void setupSceneGeometry() {}
