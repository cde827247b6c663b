// The texture minification of the two builds: level 0 only, or a mipmap chain.
#include "scene/TextureMinification.h"

#include <GL/glew.h>

#ifndef LITSCENE_MIPMAPS
#define LITSCENE_MIPMAPS 0
#endif

void applyTextureMinification()
{
#if LITSCENE_MIPMAPS
    glGenerateMipmap(GL_TEXTURE_2D);
#else
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
#endif
}
