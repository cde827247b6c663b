#pragma once

#include <GL/glew.h>

extern const char* const textureFiles[7];
extern GLuint textureIds[7];

// Loads the seven BMP files into textures on unit 0.
void setupTextures();
