// The golden pictures' mask: the floor's own pixels, never an object standing on the floor,
// also one that was not there when an earlier mask was made.
#include "tests/e2e/FloorMask.h"

#include <gtest/gtest.h>

#include <memory>

#include "scene/ObjectPick.h"
#include "scene/SceneObjects.h"
#include "scene/SceneSetup.h"
#include "tests/support/GlTestContext.h"

namespace {

// Frames enough for the floor's pattern to change everywhere it shows.
constexpr int maskFrames = 30;

class FloorMaskTest : public testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_GL_CONTEXT();
        framebuffer = std::make_unique<TestFramebuffer>(800, 600);
        setUpSceneIn(*framebuffer);
    }
    void TearDown() override
    {
        if (!acquireGlContext()) return;
        releaseObjectPick();
        releaseSceneMeshes();
        framebuffer.reset();
    }

    struct RowCount {
        long pixels = 0, masked = 0;
    };
    // The pixels where row is drawn frontmost in the mask's first frame, and how many of them
    // `by` masks.
    static RowCount count(int row, const FloorMask& where, const FloorMask& by)
    {
        RowCount c;
        for (size_t p = 0; p < where.firstRows.size(); p++) {
            if (where.firstRows[p] != row) continue;
            c.pixels++;
            c.masked += by.masked[p];
        }
        return c;
    }

    std::unique_ptr<TestFramebuffer> framebuffer;
};

TEST_F(FloorMaskTest, CoversTheWholeFloorAndNoObject)
{
    const FloorMask mask = animatedFloorMask(*framebuffer, maskFrames);
    // Nothing but the floor changes with the animation.
    EXPECT_EQ(mask.changedElsewhere, 0);
    const RowCount floor = count(floorObject, mask, mask);
    EXPECT_GT(floor.pixels, 25000);
    EXPECT_EQ(floor.masked, floor.pixels);
    for (int row = 0; row < objectTableRows; row++) {
        if (row == floorObject) continue;
        SCOPED_TRACE(sceneObjects[row].name);
        EXPECT_EQ(count(row, mask, mask).masked, 0);
    }
}

TEST_F(FloorMaskTest, AnObjectPutOnTheFloorLaterIsComparedWhereTheFloorWas)
{
    const FloorMask before = animatedFloorMask(*framebuffer, maskFrames);
    // Earth from its place to the open floor in front of the cylinder, made smaller, standing
    // on it.
    sceneObjects[earthObject].model.translation = Vec3(0.0, 0.6, 3.6);
    sceneObjects[earthObject].model.scale = Vec3(0.6, 0.6, 0.6);
    const FloorMask after = animatedFloorMask(*framebuffer, maskFrames);

    const RowCount now = count(earthObject, after, after);
    const RowCount underOldMask = count(earthObject, after, before);
    EXPECT_GT(now.pixels, 1000);
    EXPECT_EQ(now.masked, 0) << "the mask made with Earth on the floor hides it";
    // The fault a mask kept from before shows: it would hide nearly all of Earth (all but
    // the few pixels where the cylinder's foot stood in front of the floor).
    EXPECT_GT(underOldMask.masked, now.pixels * 95 / 100);
}

}  // namespace
