// textureFiles, textureIds with their slots, and setupTextures.
#pragma once

#include <GL/glew.h>

// The slots of textureFiles and textureIds.
enum TextureSlot : int {
    brickWallTexture,   // back wall
    kalachakraTexture,  // ripple surface
    roughWoodTexture,   // cylinder side
    earthTexture,       // left sphere
    jupiterTexture,     // right sphere
    marbleTexture,      // floor
    greenStarTexture,   // cylinder caps
    textureCount
};

extern const char* const textureFiles[textureCount];
extern GLuint textureIds[textureCount];

// Loads the seven BMP files into textures on unit 0.
void setupTextures();
