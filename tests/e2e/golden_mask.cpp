// Writes the mask of the pixels that the floor's animation may change, for one state of the
// demo (FloorMask.h): the scene is set up as the program does it, the keys given are pressed,
// and frames of a whole animation period (and a little more) are drawn with the real frame
// body. White: the floor's own pixels in any of them, and changing pixels next to those.
//
// With --empty-texture ROW the pixels where that texture shows are added, grown by one pixel:
// the frame is drawn once more with the texture emptied, as a file that fails to load leaves it.
//
//   golden_mask OUT.png [--empty-texture ROW] [KEY...]     keys as capital letters (W, Q)
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/FrameLoop.h"
#include "app/Keyboard.h"
#include "app/ViewProjection.h"
#include "scene/ObjectPick.h"
#include "render/SharedState.h"
#include "scene/SceneSetup.h"
#include "scene/Textures.h"
#include "tests/e2e/FloorMask.h"
#include "tests/support/GlTestContext.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: golden_mask OUT.png [KEY...]\n");
        return 2;
    }
    if (!acquireGlContext()) {
        std::fprintf(stderr, "golden_mask: no OpenGL 3.3 context\n");
        return 1;
    }
    const int width = 800, height = 600;
    TestFramebuffer framebuffer(width, height);
    setUpSceneIn(framebuffer);
    int emptyTexture = -1;
    for (int k = 2; k < argc; k++) {
        if (std::strcmp(argv[k], "--empty-texture") == 0 && k + 1 < argc)
            emptyTexture = std::atoi(argv[++k]);
        else if (std::strlen(argv[k]) == 1)
            onKey(glTestWindow(), argv[k][0], 0, GLFW_PRESS, 0);
    }

    const double startTime = animationTime;
    const FloorMask floorMask = animatedFloorMask(framebuffer, 120);
    std::vector<unsigned char> masked = floorMask.masked;

    if (emptyTexture >= 0 && emptyTexture < 7) {
        std::vector<unsigned char> first, now;
        animationTime = startTime;
        drawFrame();
        first = framebuffer.ReadRgba();
        glBindTexture(GL_TEXTURE_2D, textureIds[emptyTexture]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        animationTime = startTime;
        drawFrame();
        now = framebuffer.ReadRgba();
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) {
                if (std::memcmp(&now[4 * (y * width + x)], &first[4 * (y * width + x)], 3) == 0) continue;
                for (int dy = -1; dy <= 1; dy++)
                    for (int dx = -1; dx <= 1; dx++) {
                        const int sx = x + dx, sy = y + dy;
                        if (sx >= 0 && sy >= 0 && sx < width && sy < height) masked[sy * width + sx] = 1;
                    }
            }
    }

    // Written top row first, as a screenshot is.
    std::vector<unsigned char> mask(masked.size(), 0);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            if (masked[static_cast<size_t>(y) * width + x]) mask[static_cast<size_t>(height - 1 - y) * width + x] = 255;
    long count = 0;
    for (unsigned char m : mask) count += m ? 1 : 0;
    std::printf("%s: %ld of %d pixels masked; %ld changing pixels away from the floor\n", argv[1], count,
                width * height, floorMask.changedElsewhere);
    releaseObjectPick();
    releaseSceneMeshes();
    return stbi_write_png(argv[1], width, height, 1, mask.data(), width) ? 0 : 1;
}
