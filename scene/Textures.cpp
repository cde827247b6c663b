// The seven texture files and their loading into textures.
#include "scene/Textures.h"
#include "resets/ResetRegistry.h"

#include "picture/TexturePicture.h"
#include "render/ChangeCount.h"
#include "scene/TextureMinification.h"
#include "scene/ScenePrograms.h"

const char* const textureFiles[textureCount] = {
    "BrickWallTexture.bmp", "KalachakraSera.bmp",    "RoughWood.bmp",       "earth_clouds.bmp",
    "jupitermap.bmp",       "marble-background.bmp", "631pxGreenStar_1.bmp"};
GLuint textureIds[textureSlotCount];

void uploadTexture(GLuint texture, const TexturePicture& picture)
{
    noteSceneChange();
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    // Rows are bottom-up and padded to 4 bytes, as the default unpack alignment reads them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, picture.width, picture.height, 0, GL_RGB,
                 GL_UNSIGNED_BYTE, picture.Pixels());
    applyTextureMinification();
}

void uploadWhitePixel(GLuint texture)
{
    noteSceneChange();
    // One RGB pixel, padded to the 4-byte rows the upload reads.
    const unsigned char white[4] = {255, 255, 255, 0};
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, white);
}

// Each texture is read from the first of its BMP, PNG or JPEG files found (findTexturePicture).
// A file that does not load leaves the picture empty; its texture then gets an empty level 0,
// is incomplete and samples as black, while the others load as usual. A picture larger than
// GL can take is refused from its header, before its pixels are read.
void setupTextures()
{
    glUseProgram(phongProgram);
    glActiveTexture(GL_TEXTURE0);
    glGenTextures(textureSlotCount, textureIds);
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);

    // One picture at a time: each is released before the next is read.
    for (int i = 0; i < textureCount; i++)
        uploadTexture(textureIds[i],
                      loadTexturePicture(findTexturePicture(textureFiles[i]), maxTextureSize));
    uploadWhitePixel(textureIds[modelTexture]);

    glUseProgram(phongProgram);
    glUniform1i(glGetUniformLocation(phongProgram, "theTextureMap"), 0);
    glActiveTexture(GL_TEXTURE0);
}

void resetTexturesState()
{
    for (GLuint& id : textureIds) id = 0;
}

namespace {
const ResetRegistration registration("scene/Textures", resetTexturesState);
}
