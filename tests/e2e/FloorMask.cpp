// The floor's mask: the id pass marks the floor, the colour frames mark what changes.
#include "tests/e2e/FloorMask.h"

#include <cstring>

#include "app/FrameLoop.h"
#include "app/ViewProjection.h"
#include "scene/ObjectPick.h"
#include "scene/SceneObjects.h"
#include "scene/SceneSetup.h"
#include "tests/support/GlTestContext.h"

namespace {

// The frame just drawn, and then its object-id pass over it: the colour pixels and the rows.
void drawAndIdentify(const TestFramebuffer& framebuffer, std::vector<unsigned char>& colour, std::vector<int>& rows)
{
    drawFrame();
    colour = framebuffer.ReadRgba();
    framebuffer.Bind();
    drawSceneObjectIds(projMatrix);
    const std::vector<unsigned char> ids = framebuffer.ReadRgba();
    rows.resize(ids.size() / 4);
    // ReadRgba gives four bytes per pixel, so the id is read from the red byte alone: pixel 2's
    // comes from ids[8].
    for (size_t p = 0; p < rows.size(); p++) rows[p] = objectRowOfId(ids[4 * p]);
}

}  // namespace

void setUpSceneIn(const TestFramebuffer& framebuffer)
{
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_CULL_FACE);
    setupScene();
    applyFramebufferSize(framebuffer.Width(), framebuffer.Height());
    framebuffer.Bind();
}

// Draws frames + 1 frames in all: the first is the reference, and each later one is compared with
// it. With frames 0 nothing counts as changed, and the mask is the first frame's floor.
FloorMask animatedFloorMask(const TestFramebuffer& framebuffer, int frames)
{
    const int width = framebuffer.Width(), height = framebuffer.Height();
    const size_t pixels = static_cast<size_t>(width) * height;
    FloorMask mask;
    std::vector<unsigned char> first, colour;
    std::vector<int> rows;
    drawAndIdentify(framebuffer, first, mask.firstRows);
    std::vector<unsigned char> floor(pixels, 0), changed(pixels, 0);
    for (size_t p = 0; p < pixels; p++) floor[p] = mask.firstRows[p] == floorObject;
    for (int f = 0; f < frames; f++) {
        drawAndIdentify(framebuffer, colour, rows);
        for (size_t p = 0; p < pixels; p++) {
            // The floor only grows: a pixel that showed it in one frame stays floor, even if an
            // object covers it in another.
            if (rows[p] == floorObject) floor[p] = 1;
            // Compared with the first frame, not the previous one, and without alpha; a pixel that
            // later returns to its first colour stays marked.
            if (std::memcmp(&colour[4 * p], &first[4 * p], 3) != 0) changed[p] = 1;
        }
    }
    mask.masked = floor;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            const size_t p = static_cast<size_t>(y) * width + x;
            if (!changed[p] || floor[p]) continue;
            // A changed pixel beside the floor, diagonals included, is masked too. The test reads
            // floor, not mask.masked, so the mask grows by one pixel at most and cannot creep
            // along a run of changed pixels.
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx >= 0 && sy >= 0 && sx < width && sy < height && floor[static_cast<size_t>(sy) * width + sx])
                        mask.masked[p] = 1;
                }
            if (!mask.masked[p]) mask.changedElsewhere++;
        }
    return mask;
}
