// The touch camera in process: finger moves and pinches mapped to the view they give, the
// same as the mouse's drag and wheel.
#include "app/Touch.h"

#include <gtest/gtest.h>

#include <string>

#include "app/ViewControl.h"
#include "render/ViewMatrix.h"
#include "scene/SceneSetup.h"
#include "tests/support/GlTestContext.h"

namespace {

// The same quarter degree in radians as the mouse drag uses.
const double perPixel = 0.25 * 3.141592653589793 / 180.0;

// Needs no release between tests as the mouse fixture does: the touch calls here pass distances,
// with no press to begin them.
class TouchCamera : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_GL_CONTEXT();
        setupScene();
    }
    static void setView(double azimuth, double elevation, double distance)
    {
        viewAzimuth = azimuth;
        viewElevation = elevation;
        viewDistance = distance;
    }
};

}  // namespace

// 100 pixels right turn the view by -25 degrees, and no movement leaves it as it was. 5000 pixels
// down would be 1250 degrees and stop at the elevation limit, pi/2 less 0.05.
TEST_F(TouchCamera, OneFingerTurnsTheViewAsAMouseDragOfAsManyPixels)
{
    const struct {
        double dx, dy, azimuth, elevation;
    } cases[] = {
        {100, 0, -100 * perPixel, 0.25},
        {0, -30, 0.0, 0.25 - 30 * perPixel},
        {0, 0, 0.0, 0.25},
        {0, 5000, 0.0, 1.5207963267948965},  // the keys' limit
    };
    for (const auto& c : cases) {
        setView(0.0, 0.25, 0.0);
        touchOrbit(c.dx, c.dy);
        const std::string what = std::to_string(c.dx) + ", " + std::to_string(c.dy);
        EXPECT_DOUBLE_EQ(viewAzimuth, c.azimuth) << what;
        EXPECT_DOUBLE_EQ(viewElevation, c.elevation) << what;
        EXPECT_EQ(viewDistance, 0.0) << what;
    }
}

// The argument is the growth of the gap between the fingers, in pixels. Spreading by 50 lowers the
// distance by 1, and closing by 100 raises it by 2. From -14.5, 100 pixels would reach -16.5 and
// are held at -15; from 49, -200 would reach 53 and is held at 50.
TEST_F(TouchCamera, APinchMovesOneWheelNotchPerFiftyPixelsWithinTheLimits)
{
    const struct {
        double start, grown, distance;
    } cases[] = {
        {0.0, 50, -1.0}, {0.0, -100, 2.0}, {0.0, 25, -0.5}, {0.0, 0, 0.0},
        {-14.5, 100, -15.0}, {49.0, -200, 50.0},
    };
    for (const auto& c : cases) {
        setView(0.0, 0.25, c.start);
        touchPinch(c.grown);
        const std::string what = "from " + std::to_string(c.start) + ", " + std::to_string(c.grown);
        EXPECT_DOUBLE_EQ(viewDistance, c.distance) << what;
        // A pinch must leave both angles exactly as set.
        EXPECT_EQ(viewAzimuth, 0.0) << what;
        EXPECT_EQ(viewElevation, 0.25) << what;
    }
}
