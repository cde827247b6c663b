// Pictures of the real frame body, read back from the framebuffer, after key commands.
// Marker colours are exact within 1 of 255 per channel; picture comparisons are exact.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "app/ViewProjection.h"
#include "render/SharedState.h"
#include "scene/SceneLights.h"
#include "scene/SceneSetup.h"
#include "tests/scene/SceneFixture.h"

namespace {

// A marker shows its light's diffuse colour, and 0.7 and 0.3 of 255 fall on 178.5 and 76.5,
// which the framebuffer may round either way: llvmpipe and softpipe give 178 and 76 where
// lround gives 179 and 77. Every other channel is exact (measured with tolerance 0).
constexpr int markerTolerance = 1;

struct MarkerSpot {
    int column, row;
    double radius;  // pixels
    bool onScreen;
};

MarkerSpot markerSpot(const ViewState& v, double x, double y, double z)
{
    const WindowPoint p = projectToWindow(v, x, y, z);
    MarkerSpot m{p.column(), p.rowFromBottom(), projectedRadius(v, 0.2, p.depth), false};
    m.onScreen = m.column >= 0 && m.column < v.width && m.row >= 0 && m.row < v.height;
    return m;
}

// Markers shown glow in their light's colour over their whole disc; markers not shown leave
// no trace of that colour at their place.
void expectMarkers(const Image& image, const ViewState& v, std::array<bool, 3> shown)
{
    for (int i = 0; i < 3; i++) {
        const Vec3& w = sceneLightTable[i].worldPosition;
        const MarkerSpot m = markerSpot(v, w.x, w.y, w.z);
        SCOPED_TRACE(testing::Message() << "marker " << i << " predicted at (" << m.column << ", "
                                        << m.row << ") from the bottom, radius " << m.radius);
        ASSERT_TRUE(m.onScreen);
        const Rgb want = markerColour(i);
        const int inner = static_cast<int>(m.radius * 0.5);
        const int probes[5][2] = {{0, 0}, {inner, 0}, {-inner, 0}, {0, inner}, {0, -inner}};
        for (const auto& d : probes) {
            const Rgb got = image.at(m.column + d[0], m.row + d[1]);
            if (shown[i]) {
                EXPECT_TRUE(near(got, want, markerTolerance)) << describe(got) << " want " << describe(want);
            } else {
                EXPECT_FALSE(near(got, want, markerTolerance)) << describe(got);
            }
        }
        // Just outside the ball the colour is gone.
        const int outside = static_cast<int>(std::ceil(m.radius * 1.3)) + 2;
        EXPECT_FALSE(near(image.at(m.column + outside, m.row), want, markerTolerance));
    }
}

class ScenePixels : public SceneTest {};

TEST_F(ScenePixels, FirstFrameShowsThreeMarkersAndNoneForTheSpotLight)
{
    const Image first = frame();
    expectMarkers(first, view(), {true, true, true});
    // The markers stand out against the black above the wall.
    for (int i = 0; i < 3; i++) {
        const Vec3& w = sceneLightTable[i].worldPosition;
        const MarkerSpot m = markerSpot(view(), w.x, w.y, w.z);
        const Rgb above = first.at(m.column, m.row + static_cast<int>(m.radius) + 4);
        EXPECT_TRUE(near(above, Rgb{0, 0, 0}, 0)) << describe(above);
    }
    // Nothing in light 3's diffuse grey where the spot light is.
    const MarkerSpot spot = markerSpot(view(), 0, 6, 4);
    const Rgb grey{153, 153, 153};
    for (int dy = -4; dy <= 4; dy++)
        for (int dx = -4; dx <= 4; dx++)
            EXPECT_FALSE(near(first.at(spot.column + dx, spot.row + dy), grey, markerTolerance));
}

class DigitKey : public SceneTest, public testing::WithParamInterface<int> {};

TEST_P(DigitKey, RemovesItsMarkerAndBringsItBack)
{
    const int light = GetParam();
    const Image before = frame();
    press(GLFW_KEY_1 + light);
    std::array<bool, 3> shown{true, true, true};
    shown[light] = false;
    expectMarkers(frameAtSameTime(), view(), shown);
    press(GLFW_KEY_1 + light);
    EXPECT_EQ(frameAtSameTime().countDifferences(before), 0);
}

INSTANTIATE_TEST_SUITE_P(Lights, DigitKey, testing::Values(0, 1, 2));

TEST_F(ScenePixels, SpotLightKeyChangesOnlyTheLighting)
{
    const Image before = frame();
    press(GLFW_KEY_4);
    const Image after = frameAtSameTime();
    expectMarkers(after, view(), {true, true, true});
    // The spot lights the floor below it and the objects around; its light is gone now.
    EXPECT_GT(after.countDifferences(before), 500);
    const WindowPoint below = projectToWindow(view(), 0, 0, 2);  // on the floor under the spot
    const Rgb was = before.at(below.column(), below.rowFromBottom());
    const Rgb is = after.at(below.column(), below.rowFromBottom());
    EXPECT_LT(is.r + is.g + is.b, was.r + was.g + was.b) << describe(was) << " -> " << describe(is);
}

// Seen from higher up the middle marker hangs in front of the wall, so a black marker shows
// as a black disc on the bricks, not as a gap.
TEST_F(ScenePixels, EmissiveOffTurnsTheMarkersBlack)
{
    pressTimes(GLFW_KEY_UP, 75);
    const ViewState v = view();
    ASSERT_NEAR(v.elevation, 1.0, 1e-9);
    const Image lit = frame();
    expectMarkers(lit, v, {true, true, true});
    press(GLFW_KEY_E);
    const Image dark = frameAtSameTime();
    for (int i = 0; i < 3; i++) {
        const Vec3& w = sceneLightTable[i].worldPosition;
        const MarkerSpot m = markerSpot(v, w.x, w.y, w.z);
        const Rgb centre = dark.at(m.column, m.row);
        EXPECT_TRUE(near(centre, Rgb{0, 0, 0}, markerTolerance)) << "marker " << i << " " << describe(centre);
        if (i == 1) {  // the middle one has the wall right behind it
            const int outside = static_cast<int>(std::ceil(m.radius * 1.3)) + 2;
            const Rgb wall = dark.at(m.column + outside, m.row);
            EXPECT_GT(wall.r + wall.g + wall.b, 30) << "beside marker 1 " << describe(wall);
        }
    }
    press(GLFW_KEY_E);
    EXPECT_EQ(frameAtSameTime().countDifferences(lit), 0);
}

TEST_F(ScenePixels, HideKeyLeavesFloorWallAndMarkers)
{
    const Image all = frame();
    press(GLFW_KEY_Q);
    const Image bare = frameAtSameTime();
    expectMarkers(bare, view(), {true, true, true});
    const double centres[4][3] = {{-3.5, 1.1, 0.4}, {3.5, 1.1, 0.4}, {0, 1.1, 2.0}, {0, 1.6, -2.5}};
    for (const auto& c : centres) {
        const WindowPoint p = projectToWindow(view(), c[0], c[1], c[2]);
        EXPECT_FALSE(near(bare.at(p.column(), p.rowFromBottom()), all.at(p.column(), p.rowFromBottom()), 2))
            << "object at (" << c[0] << ", " << c[1] << ", " << c[2] << ")";
    }
    // The top of the wall, above every object, is untouched.
    const WindowPoint top = projectToWindow(view(), -4.5, 4.8, -5);
    EXPECT_EQ(bare.at(top.column(), top.rowFromBottom()).r, all.at(top.column(), top.rowFromBottom()).r);
    press(GLFW_KEY_Q);
    EXPECT_EQ(frameAtSameTime().countDifferences(all), 0);
}

int countExactly(const Image& image, Rgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++)
            if (near(image.at(x, y), colour, 0)) n++;
    return n;
}

TEST_F(ScenePixels, WireframeDrawsLines)
{
    const Image filled = frame();
    press(GLFW_KEY_W);
    const Image lines = frameAtSameTime();
    // Most of the floor and the wall open up to the black background.
    EXPECT_GT(countExactly(lines, Rgb{0, 0, 0}), countExactly(filled, Rgb{0, 0, 0}) + 50000);
    // A marker is a net of its colour with black between the lines.
    const Vec3& w = sceneLightTable[0].worldPosition;
    const MarkerSpot m = markerSpot(view(), w.x, w.y, w.z);
    int coloured = 0, black = 0;
    const int r = static_cast<int>(m.radius * 0.7);
    for (int dy = -r; dy <= r; dy++)
        for (int dx = -r; dx <= r; dx++) {
            const Rgb c = lines.at(m.column + dx, m.row + dy);
            if (near(c, markerColour(0), markerTolerance)) coloured++;
            if (near(c, Rgb{0, 0, 0}, 0)) black++;
        }
    EXPECT_GT(coloured, 0);
    EXPECT_GT(black, 0);
    press(GLFW_KEY_W);
    EXPECT_EQ(frameAtSameTime().countDifferences(filled), 0);
}

// From behind the wall: culled, it lets the objects behind it show (hiding them changes the
// picture there); drawn from both sides, it covers them.
TEST_F(ScenePixels, CullKeyShowsTheBackOfTheWall)
{
    pressTimes(GLFW_KEY_RIGHT, 314);
    ASSERT_NEAR(viewAzimuth, 3.14, 1e-9);
    const WindowPoint p = projectToWindow(view(), 0, 2.5, -5);
    auto at = [&](const Image& i) { return i.at(p.column(), p.rowFromBottom()); };

    const Image culled = frame();
    press(GLFW_KEY_Q);
    const Image culledBare = frameAtSameTime();
    EXPECT_FALSE(near(at(culled), at(culledBare), 2)) << describe(at(culled));

    press(GLFW_KEY_Q);
    press(GLFW_KEY_C);
    const Image both = frameAtSameTime();
    press(GLFW_KEY_Q);
    const Image bothBare = frameAtSameTime();
    EXPECT_TRUE(near(at(both), at(bothBare), 0)) << describe(at(both)) << " vs " << describe(at(bothBare));
    EXPECT_FALSE(near(at(both), at(culled), 2));
}

struct ViewKeys {
    const char* name;
    int key;
    int times;
    double azimuth, elevation, distance;  // expected view afterwards
};

void PrintTo(const ViewKeys& k, std::ostream* os) { *os << k.name << " x" << k.times; }

class ViewKey : public SceneTest, public testing::WithParamInterface<ViewKeys> {};

TEST_P(ViewKey, MarkersMoveToThePredictedPlaces)
{
    const ViewKeys k = GetParam();
    pressTimes(k.key, k.times);
    EXPECT_NEAR(viewAzimuth, k.azimuth, 1e-9);
    EXPECT_NEAR(viewElevation, k.elevation, 1e-9);
    EXPECT_NEAR(viewDistance, k.distance, 1e-9);
    ViewState v;
    v.azimuth = k.azimuth;
    v.elevation = k.elevation;
    v.distance = k.distance;
    expectMarkers(frame(), v, {true, true, true});
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ViewKey,
    testing::Values(ViewKeys{"Right", GLFW_KEY_RIGHT, 40, 0.4, 0.25, 0.0},
                    ViewKeys{"Left", GLFW_KEY_LEFT, 60, -0.6, 0.25, 0.0},
                    ViewKeys{"UpToLimit", GLFW_KEY_UP, 200, 0.0, 1.5207963267948965, 0.0},
                    ViewKeys{"Down", GLFW_KEY_DOWN, 100, 0.0, -0.75, 0.0},
                    ViewKeys{"HomeToLimit", GLFW_KEY_HOME, 100, 0.0, 0.25, -15.0},
                    ViewKeys{"EndToLimit", GLFW_KEY_END, 300, 0.0, 0.25, 50.0}),
    [](const testing::TestParamInfo<ViewKeys>& info) { return std::string(info.param.name); });

// The left sphere's outline at one resolution against another, inside its bounding box.
int sphereOutlineChanges(const Image& a, const Image& b, const ViewState& v)
{
    const WindowPoint c = projectToWindow(v, -3.5, 1.1, 0.4);
    const int r = static_cast<int>(projectedRadius(v, 1.0, c.depth) * 1.3);
    int n = 0;
    for (int dy = -r; dy <= r; dy++)
        for (int dx = -r; dx <= r; dx++) {
            const Rgb p = a.at(c.column() + dx, c.rowFromBottom() + dy);
            const Rgb q = b.at(c.column() + dx, c.rowFromBottom() + dy);
            if (!near(p, q, 0)) n++;
        }
    return n;
}

TEST_F(ScenePixels, MeshKeysChangeTheSilhouetteAndStopAtTheLimits)
{
    const Image four = frame();
    press(GLFW_KEY_M, GLFW_MOD_SHIFT);
    const Image five = frameAtSameTime();
    EXPECT_GT(sphereOutlineChanges(four, five, view()), 50);

    pressTimes(GLFW_KEY_M, 80, GLFW_MOD_SHIFT);
    EXPECT_EQ(meshResolution, 80);
    const Image fine = frameAtSameTime();
    press(GLFW_KEY_M, GLFW_MOD_SHIFT);
    EXPECT_EQ(meshResolution, 80);
    EXPECT_EQ(frameAtSameTime().countDifferences(fine), 0);

    pressTimes(GLFW_KEY_M, 100);
    EXPECT_EQ(meshResolution, 3);
    const Image coarse = frameAtSameTime();
    press(GLFW_KEY_M);
    EXPECT_EQ(meshResolution, 3);
    EXPECT_EQ(frameAtSameTime().countDifferences(coarse), 0);
    EXPECT_GT(sphereOutlineChanges(coarse, fine, view()), 200);
}

TEST_F(ScenePixels, RunKeyFreezesAndRestartsTheFloor)
{
    const Image a = frame();
    const Image b = frame();
    EXPECT_GT(b.countDifferences(a), 0) << "the floor animates";
    press(GLFW_KEY_R);
    const double frozen = animationTime;
    const Image c = frame();
    const Image d = frame();
    EXPECT_EQ(animationTime, frozen);
    EXPECT_EQ(d.countDifferences(c), 0);
    EXPECT_EQ(c.countDifferences(b), 0);
    press(GLFW_KEY_R);
    const Image e = frame();
    EXPECT_GT(e.countDifferences(d), 0);
}

// F scales the phase step; the floor's picture depends on the phase alone.
TEST_F(ScenePixels, SpeedKeyScalesTheAnimationStep)
{
    frame();
    press(GLFW_KEY_F, GLFW_MOD_SHIFT);
    EXPECT_EQ(animationRate, 0.01 * 1.4142135623730951);
    const double t0 = animationTime;
    const Image faster = frame();
    const double s = t0 + 0.01 * 1.4142135623730951;
    EXPECT_EQ(animationTime, s - std::floor(s));

    press(GLFW_KEY_F);
    press(GLFW_KEY_F);
    EXPECT_NEAR(animationRate, 0.01 / 1.4142135623730951, 1e-17);
    animationTime = s - animationRate;  // reach the same phase with the slower step
    const Image slower = frame();
    EXPECT_NEAR(animationTime, s, 1e-15);
    EXPECT_EQ(slower.countDifferences(faster), 0);
}

}  // namespace
