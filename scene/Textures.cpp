// The seven texture files and their loading into textures.
#include "scene/Textures.h"

#include "data/DataFiles.h"
#include "image/BmpImage.h"
#include "scene/SceneSetup.h"
#include "scene/TextureMinification.h"

const char* const textureFiles[textureCount] = {
    "BrickWallTexture.bmp", "KalachakraSera.bmp",    "RoughWood.bmp",       "earth_clouds.bmp",
    "jupitermap.bmp",       "marble-background.bmp", "631pxGreenStar_1.bmp"};
GLuint textureIds[textureCount];

// A file that does not load leaves the image empty; its texture then gets an empty level 0,
// is incomplete and samples as black, while the others load as usual. A picture larger than
// GL can take is refused from its header, before its pixels are read.
void setupTextures()
{
    glUseProgram(phongProgram);
    glActiveTexture(GL_TEXTURE0);
    glGenTextures(textureCount, textureIds);
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);

    BmpImage image;
    for (int i = 0; i < textureCount; i++) {
        image.LoadFromFile(findDataFile(textureFiles[i]).c_str(), maxTextureSize);
        glBindTexture(GL_TEXTURE_2D, textureIds[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        // Rows are bottom-up and padded to 4 bytes, as the default unpack alignment reads them.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, image.GetWidth(), image.GetHeight(), 0, GL_RGB,
                     GL_UNSIGNED_BYTE, image.GetPixels());
        applyTextureMinification();
    }

    glUseProgram(phongProgram);
    glUniform1i(glGetUniformLocation(phongProgram, "theTextureMap"), 0);
    glActiveTexture(GL_TEXTURE0);
    image.Reset();
}
