// The mouse camera in process: drags and wheel notches mapped to the view they give, and the
// split display's divider dragged.
#include "app/Mouse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/ViewProjection.h"
#include "display/DisplayView.h"
#include "render/SharedState.h"
#include "scene/SceneLights.h"
#include "scene/SceneSetup.h"
#include "tests/app/UniformProgram.h"
#include "tests/app/ViewChecks.h"
#include "tests/support/GlTestContext.h"

namespace {

// A quarter of a degree in radians, about 0.00436. Expected angles are built from it with the same
// kind of arithmetic, so they agree within the few last-place units EXPECT_DOUBLE_EQ allows.
const double perPixel = 0.25 * 3.141592653589793 / 180.0;
// Pi/2 less 0.05, so the eye stops just short of straight overhead. The bottom limit is the same
// number negated.
const double maxElevation = 1.5207963267948965;

// Hands the event straight to handleMouseEvent, so no window or GLFW callback takes part in the
// camera tests.
void button(int action, double x, double y, int which = GLFW_MOUSE_BUTTON_LEFT)
{
    MouseEvent e;
    e.kind = MouseEvent::Button;
    e.button = which;
    e.action = action;
    e.x = x;
    e.y = y;
    handleMouseEvent(e);
}

// Takes an absolute position, not a distance: the handler has to work out how far the pointer went
// since the previous event.
void move(double x, double y)
{
    MouseEvent e;
    e.kind = MouseEvent::Move;
    e.x = x;
    e.y = y;
    handleMouseEvent(e);
}

void wheel(double notches)
{
    MouseEvent e;
    e.kind = MouseEvent::Wheel;
    e.notches = notches;
    handleMouseEvent(e);
}

// Sets only the three view numbers. Nothing derived from them, such as the matrices, is recomputed
// here.
void setView(double azimuth, double elevation, double distance)
{
    viewAzimuth = azimuth;
    viewElevation = elevation;
    viewDistance = distance;
}

// The handler remembers a drag between events, beyond the end of a test. The fixture therefore
// sends a left release both before and after each test, so that the first move of one test cannot
// turn the view through a press made in another.
class MouseCamera : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_GL_CONTEXT();
        setupScene();
        button(GLFW_RELEASE, 0, 0);  // no drag left over from another test
        // Comes last, so the starting view holds whatever the scene setup did to it.
        setView(0.0, 0.25, 0.0);
    }
    void TearDown() override { button(GLFW_RELEASE, 0, 0); }
};

}  // namespace

// Dragging 100 pixels right gives -25 degrees of azimuth, about -0.436. The azimuth wraps round
// while the elevation is clamped.
TEST_F(MouseCamera, ALeftDragTurnsTheViewByAQuarterDegreeAPixelWithinTheKeysLimits)
{
    // Wrapped results are written as the separate additions of a full turn, to round as they do in
    // steps. From -3.0, 40 pixels right give about -3.175, which wraps to about 3.109. A move of
    // 4000 pixels left is 1000 degrees, and three full turns off that leave -80.
    const struct {
        const char* what;
        double startAzimuth, startElevation;
        double dx, dy;
        double azimuth, elevation;
    } cases[] = {
        {"right: the eye goes the other way", 0.0, 0.25, 100, 0, -100 * perPixel, 0.25},
        {"left", 0.0, 0.25, -40, 0, 40 * perPixel, 0.25},
        {"down: the eye rises", 0.0, 0.25, 0, 60, 0.0, 0.25 + 60 * perPixel},
        {"up", 0.0, 0.25, 0, -30, 0.0, 0.25 - 30 * perPixel},
        {"diagonal", 0.5, -0.5, 12, -8, 0.5 - 12 * perPixel, -0.5 - 8 * perPixel},
        {"far down stops at the top limit", 0.0, 0.25, 0, 5000, 0.0, maxElevation},
        {"far up stops at the bottom limit", 0.0, 0.25, 0, -5000, 0.0, -maxElevation},
        {"past -pi wraps round", -3.0, 0.25, 40, 0, (-3.0 - 40 * perPixel) + 6.283185307179586, 0.25},
        {"past pi wraps round", 3.1, 0.25, -20, 0, (3.1 + 20 * perPixel) - 6.283185307179586, 0.25},
        {"three turns in one move wrap three times", 0.0, 0.25, -4000, 0,
         ((4000 * perPixel - 6.283185307179586) - 6.283185307179586) - 6.283185307179586, 0.25},
    };
    for (const auto& c : cases) {
        setView(c.startAzimuth, c.startElevation, 0.0);
        button(GLFW_PRESS, 400, 300);
        // One move carries the whole distance. The release that follows is at the same point and
        // must add nothing.
        move(400 + c.dx, 300 + c.dy);
        button(GLFW_RELEASE, 400 + c.dx, 300 + c.dy);
        EXPECT_DOUBLE_EQ(viewAzimuth, c.azimuth) << c.what;
        EXPECT_DOUBLE_EQ(viewElevation, c.elevation) << c.what;
        EXPECT_EQ(viewDistance, 0.0) << c.what;
        // The range is checked apart from the value, so a wrong expectation in the table cannot
        // hide an azimuth outside -pi to pi.
        EXPECT_GE(viewAzimuth, -3.141592653589793) << c.what;
        EXPECT_LE(viewAzimuth, 3.141592653589793) << c.what;
    }
}

// After the release only the 4 pixels moved before it count, not the jump to 500. In the stepped
// drag the move to (0, 0) comes before the press and must not serve as its origin: the steps are
// 10 and 20 pixels left, 4 and 4 down.
TEST_F(MouseCamera, OnlyALeftDragMovesTheViewAndItEndsWithTheRelease)
{
    const struct {
        const char* what;
        // Lambdas without captures convert to plain function pointers, so each case can carry its
        // own script of events.
        void (*events)();
        double azimuth, elevation;
    } cases[] = {
        {"move without a button", [] { move(10, 10); move(300, 200); }, 0.0, 0.25},
        {"right-button drag", [] {
             button(GLFW_PRESS, 10, 10, GLFW_MOUSE_BUTTON_RIGHT);
             move(110, 10);
             button(GLFW_RELEASE, 110, 10, GLFW_MOUSE_BUTTON_RIGHT);
         }, 0.0, 0.25},
        {"moves after the release", [] {
             button(GLFW_PRESS, 10, 10);
             move(14, 10);
             button(GLFW_RELEASE, 14, 10);
             move(500, 500);
         }, -4 * perPixel, 0.25},
        {"the drag counts from the press, in steps", [] {
             move(0, 0);
             button(GLFW_PRESS, 200, 100);
             move(190, 104);
             move(170, 108);
             button(GLFW_RELEASE, 170, 108);
         }, (10 * perPixel) + 20 * perPixel, (0.25 + 4 * perPixel) + 4 * perPixel},
    };
    for (const auto& c : cases) {
        setView(0.0, 0.25, 0.0);
        c.events();
        EXPECT_DOUBLE_EQ(viewAzimuth, c.azimuth) << c.what;
        EXPECT_DOUBLE_EQ(viewElevation, c.elevation) << c.what;
    }
}

// Event positions are in device pixels and are divided by the ratio: 200 pixels at ratio 2 count
// as 100, 90 at ratio 3 as 30. Zero, negative and NaN ratios act as 1, so 40 pixels stay 40.
TEST_F(MouseCamera, ADragTurnsByTheSameAnglePerCssPixelAtAnyPixelRatio)
{
    const struct {
        double ratio, dx, dy, azimuth, elevation;
    } cases[] = {
        {2.0, 200, 0, -100 * perPixel, 0.25},
        {3.0, 0, 90, 0.0, 0.25 + 30 * perPixel},
        {0.0, 40, 0, -40 * perPixel, 0.25},  // not a ratio: 1
        {-2.0, 40, 0, -40 * perPixel, 0.25},
        {std::nan(""), 40, 0, -40 * perPixel, 0.25},
    };
    for (const auto& c : cases) {
        setMousePixelRatio(c.ratio);
        setView(0.0, 0.25, 0.0);
        button(GLFW_PRESS, 400, 300);
        move(400 + c.dx, 300 + c.dy);
        button(GLFW_RELEASE, 400 + c.dx, 300 + c.dy);
        const std::string what = "ratio " + std::to_string(c.ratio);
        EXPECT_DOUBLE_EQ(viewAzimuth, c.azimuth) << what;
        EXPECT_DOUBLE_EQ(viewElevation, c.elevation) << what;
    }
    // The ratio outlives the test, and the other drag tests expect one pixel to count as one.
    setMousePixelRatio(1.0);
}

// A positive notch lowers the distance. From -14.5 one notch would give -15.5 and is held at -15;
// from 49.5 one notch back is held at 50. A view resting on a limit can still move away from it,
// as -15 to -14 shows.
TEST_F(MouseCamera, TheWheelMovesOneUnitANotchWithinTheHomeAndEndLimits)
{
    const struct {
        double start, notches, distance;
    } cases[] = {
        {0.0, 1, -1.0},    {0.0, -1, 1.0},   {0.0, 3, -3.0},    {0.0, 0.5, -0.5},
        {-14.5, 1, -15.0}, {-15.0, 1, -15.0}, {49.5, -1, 50.0}, {50.0, -3, 50.0},
        {-15.0, -1, -14.0}, {10.0, 0, 10.0},
    };
    for (const auto& c : cases) {
        setView(0.0, 0.25, c.start);
        wheel(c.notches);
        const std::string what = "from " + std::to_string(c.start) + ", " + std::to_string(c.notches);
        // Exact comparison works because the distances are whole or half numbers, which doubles
        // hold without rounding.
        EXPECT_EQ(viewDistance, c.distance) << what;
        EXPECT_EQ(viewAzimuth, 0.0) << what;
        EXPECT_EQ(viewElevation, 0.25) << what;
    }
}

TEST_F(MouseCamera, DragAndWheelRebuildTheViewTheProjectionAndTheLights)
{
    const UniformProgramAsPhong uniforms;
    ASSERT_NE(uniforms.program, 0u);
    for (int step = 0; step < 2; ++step) {
        startViewCase(uniforms.program);
        if (step == 0) {
            button(GLFW_PRESS, 100, 100);
            // Goes 20 pixels left and 30 down, so both angles change.
            move(80, 130);
            button(GLFW_RELEASE, 80, 130);
        } else {
            wheel(2);
        }
        const std::string what = step == 0 ? "drag" : "wheel";

        expectViewAndProjectionRebuilt(uniforms.program, what);
        // The middle light, at (0, 7, 0) in the world, in the new eye space.
        const Vec3 light = viewMatrix.TransformPoint(Vec3(0.0, 7.0, 0.0));
        // Exact equality: the stored light must come from the current view matrix, and one left
        // over from the previous view would not match.
        EXPECT_EQ(sceneLights[1].Position.x, light.x) << what;
        EXPECT_EQ(sceneLights[1].Position.y, light.y) << what;
        EXPECT_EQ(sceneLights[1].Position.z, light.z) << what;
    }
}

TEST(RegisterMouseCallbacks, RegistersTheButtonCursorAndScrollCallbacks)
{
    REQUIRE_GL_CONTEXT();
    GLFWwindow* window = glTestWindow();
    registerMouseCallbacks(window);
    // GLFW's setters return the callback they replace. Passing null thus reads what was registered
    // and also takes it off the shared test window.
    EXPECT_EQ(glfwSetMouseButtonCallback(window, nullptr), onMouseButton);
    EXPECT_EQ(glfwSetCursorPosCallback(window, nullptr), onCursorPos);
    EXPECT_EQ(glfwSetScrollCallback(window, nullptr), onScroll);
}

// With the display split, a drag that starts within the divider's grab zone moves the divider
// (held within its limits) and leaves the camera; one that starts beside it turns the camera
// and leaves the divider.
TEST_F(MouseCamera, ADragOnTheSplitsDividerMovesItAndNotTheView)
{
    // Kept to be put back at the end, since the divider's column is worked out from this shared
    // width: 0.5 of 800 is column 400.
    const int width = windowWidth;
    windowWidth = 800;
    displaySettings = DisplaySettings{};
    displaySettings.split = true;
    displaySettings.at = 0.5;
    // The grab zone reaches 6 columns either side of 400, so 394 and 406 take hold and 393 does
    // not. The divider goes to the pointer's own column, without keeping the 6 column offset: 394
    // to 500 ends at 500 / 800 = 0.625. Column 790 would be 0.9875 and is held at 0.95.
    const struct {
        const char* what;
        double from, to;    // the drag's columns
        double at;          // the divider afterwards
        bool turns;         // the camera turned
    } cases[] = {
        {"on the divider", 400, 300, 300.0 / 800, false},
        {"at the grab zone's edge", 394, 500, 500.0 / 800, false},
        {"held at the right limit", 406, 790, 0.95, false},
        {"beside the grab zone: the camera", 393, 300, 0.5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        displaySettings.at = 0.5;
        setView(0.0, 0.25, 0.0);
        button(GLFW_PRESS, c.from, 200);
        // Two moves show that the press decides what is dragged. In the second case the pointer
        // goes 394, 447, 500, far outside the original grab zone, and the divider still follows.
        move((c.from + c.to) / 2, 200);
        move(c.to, 200);
        button(GLFW_RELEASE, c.to, 200);
        EXPECT_DOUBLE_EQ(displaySettings.at, c.at);
        // An untouched azimuth is still exactly the 0.0 set above, so comparing with zero is
        // enough.
        EXPECT_EQ(viewAzimuth != 0.0, c.turns);
    }
    // Without a split the same press turns the camera.
    displaySettings.split = false;
    setView(0.0, 0.25, 0.0);
    button(GLFW_PRESS, 400, 200);
    move(300, 200);
    button(GLFW_RELEASE, 300, 200);
    EXPECT_DOUBLE_EQ(viewAzimuth, 100 * perPixel);
    // Settings and width are shared with other tests, so both go back.
    displaySettings = DisplaySettings{};
    windowWidth = width;
}
