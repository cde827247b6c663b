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

class TexturePicture;

// Loads the seven pictures into textures on unit 0. textureFiles holds their BMP names; each
// may also be a PNG or JPEG file of the same base name (findTexturePicture).
void setupTextures();

// Binds texture to GL_TEXTURE_2D of the active unit and fills level 0 with the picture, with
// the demo's sampling and the program's minification (an empty picture gives an incomplete
// texture, which samples black). The texture stays bound.
void uploadTexture(GLuint texture, const TexturePicture& picture);
