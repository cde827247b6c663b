#include "scene/Textures.h"

// Placeholder until the scene lands.
const char* const textureFiles[7] = {
    "BrickWallTexture.bmp", "KalachakraSera.bmp", "RoughWood.bmp", "earth_clouds.bmp",
    "jupitermap.bmp",       "marble-background.bmp", "631pxGreenStar_1.bmp"};
GLuint textureIds[7];
void setupTextures() {}
