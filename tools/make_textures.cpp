// make_textures: writes the seven BMP textures of the demo into the folder named on the
// command line, so that a fresh build runs out of the box. Users may replace the files.

#include "tools/make_textures_bmp.h"
#include "tools/make_textures_pictures.h"

#include <cstdio>
#include <string>

namespace {

struct Texture {
    const char* fileName;
    Picture (*make)();
};

// The names the scene loads, in its order.
const Texture kTextures[] = {
    {"BrickWallTexture.bmp", makeBrickWall},   {"KalachakraSera.bmp", makeMandala},
    {"RoughWood.bmp", makeRoughWood},          {"earth_clouds.bmp", makeEarth},
    {"jupitermap.bmp", makeJupiter},           {"marble-background.bmp", makeMarble},
    {"631pxGreenStar_1.bmp", makeGreenStar},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: make_textures OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    std::string folder = argv[1];
    if (!folder.empty() && folder.back() != '/')
        folder += '/';

    for (const Texture& texture : kTextures) {
        std::string path = folder + texture.fileName;
        Picture picture = texture.make();
        std::string error;
        if (!writeBmp(path, picture, error)) {
            std::fprintf(stderr, "make_textures: cannot write %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
        std::printf("make_textures: wrote %s (%d x %d)\n", path.c_str(), picture.width, picture.height);
    }
    return 0;
}
