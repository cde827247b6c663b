// textureFiles, textureIds with their slots, and setupTextures.
#pragma once

#include <GL/glew.h>

// The slots of textureIds: the seven textures read from textureFiles, then the model's.
enum TextureSlot : int {
    brickWallTexture,   // back wall
    kalachakraTexture,  // ripple surface
    roughWoodTexture,   // cylinder side
    earthTexture,       // left sphere
    jupiterTexture,     // right sphere
    marbleTexture,      // floor
    greenStarTexture,   // cylinder caps
    textureCount,
    modelTexture = textureCount,  // a model's map_Kd picture, or one white pixel
    textureSlotCount
};

extern const char* const textureFiles[textureCount];
extern GLuint textureIds[textureSlotCount];

class TexturePicture;

// Loads the seven pictures into textures on unit 0, and the model's slot with one white pixel. textureFiles holds their BMP names; each
// may also be a PNG or JPEG file of the same base name (findTexturePicture).
void setupTextures();

// Binds texture to GL_TEXTURE_2D of the active unit and fills level 0 with the picture, with
// the demo's sampling and the program's minification (an empty picture gives an incomplete
// texture, which samples black). The texture stays bound.
void uploadTexture(GLuint texture, const TexturePicture& picture);
// One white pixel into texture (bound to GL_TEXTURE_2D after): a textured draw then shows the
// material's colours as they are (a model without a picture).
void uploadWhitePixel(GLuint texture);
// The textures' names forgotten, without a GL call (registered as "scene/Textures").
void resetTexturesState();
