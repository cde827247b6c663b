// Writes the mask of the pixels that the floor's animation changes, for one state of the
// demo: the scene is set up as the program does it, the keys given are pressed, and frames
// of a whole animation period (and a little more) are drawn with the real frame body. A
// pixel that differs from the first frame in any of them, or borders one that does, is white.
//
// With --empty-texture ROW the pixels where that texture shows are added: the frame is drawn
// once more with the texture emptied, as a file that fails to load leaves it.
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
#include "render/SharedState.h"
#include "scene/SceneSetup.h"
#include "scene/Textures.h"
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
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_CULL_FACE);
    setupScene();
    applyFramebufferSize(width, height);
    framebuffer.Bind();
    int emptyTexture = -1;
    for (int k = 2; k < argc; k++) {
        if (std::strcmp(argv[k], "--empty-texture") == 0 && k + 1 < argc)
            emptyTexture = std::atoi(argv[++k]);
        else if (std::strlen(argv[k]) == 1)
            onKey(glTestWindow(), argv[k][0], 0, GLFW_PRESS, 0);
    }

    const double startTime = animationTime;
    drawFrame();
    const std::vector<unsigned char> first = framebuffer.ReadRgba();
    std::vector<unsigned char> changed(static_cast<size_t>(width) * height, 0);
    for (int f = 0; f < 120; f++) {
        drawFrame();
        const std::vector<unsigned char> now = framebuffer.ReadRgba();
        for (size_t p = 0; p < changed.size(); p++)
            if (std::memcmp(&now[4 * p], &first[4 * p], 3) != 0) changed[p] = 1;
    }

    if (emptyTexture >= 0 && emptyTexture < 7) {
        glBindTexture(GL_TEXTURE_2D, textureIds[emptyTexture]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        animationTime = startTime;
        drawFrame();
        const std::vector<unsigned char> now = framebuffer.ReadRgba();
        for (size_t p = 0; p < changed.size(); p++)
            if (std::memcmp(&now[4 * p], &first[4 * p], 3) != 0) changed[p] = 1;
    }

    // Grown by one pixel, written top row first as a screenshot is.
    std::vector<unsigned char> mask(changed.size(), 0);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            bool hit = false;
            for (int dy = -1; dy <= 1 && !hit; dy++)
                for (int dx = -1; dx <= 1 && !hit; dx++) {
                    const int sx = x + dx, sy = y + dy;
                    hit = sx >= 0 && sy >= 0 && sx < width && sy < height && changed[sy * width + sx];
                }
            if (hit) mask[static_cast<size_t>(height - 1 - y) * width + x] = 255;
        }
    long count = 0;
    for (unsigned char m : mask) count += m ? 1 : 0;
    std::printf("%s: %ld of %d pixels masked\n", argv[1], count, width * height);
    releaseSceneMeshes();
    return stbi_write_png(argv[1], width, height, 1, mask.data(), width) ? 0 : 1;
}
