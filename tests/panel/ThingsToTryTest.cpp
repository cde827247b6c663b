// The README's "Things to try": each from the starting view it names, with the values it
// names (set through the panel's own edits), shows its effect where the README says it does.
// The real scene and frame body in a hidden 800 x 600 window; the floor stands still (R).
#include "scene/SceneEdits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "display/DisplayView.h"
#include "scene/SceneLights.h"
#include "scene/SceneSetup.h"
#include "tests/scene/SceneFixture.h"

namespace {

// Sum of the three channels, 0 to 765.
int brightness(Rgb c) { return c.r + c.g + c.b; }

// Mean brightness of the 5 x 5 pixels around a world point on the floor.
double floorBrightness(const Image& image, const ViewState& v, double x, double z)
{
    const WindowPoint p = projectToWindow(v, x, 0.0, z);
    double sum = 0.0;
    for (int dy = -2; dy <= 2; dy++)
        for (int dx = -2; dx <= 2; dx++) sum += brightness(image.at(p.column() + dx, p.rowFromBottom() + dy));
    return sum / 25.0;
}

// The pixels whose brightness exceeds the base picture's by more than threshold, within a
// box of the window (columns and rows from the bottom, ends included): how many, and where
// they are on average.
struct Box {
    int left, bottom, right, top;
};
Box around(const WindowPoint& p, int half)
{
    return {p.column() - half, p.rowFromBottom() - half, p.column() + half, p.rowFromBottom() + half};
}
struct BrightPixels {
    int count = 0;
    double column = -1.0, row = -1.0;
};
BrightPixels brightPixels(const Image& image, const Image& base, int threshold, Box box = {0, 0, 799, 599})
{
    BrightPixels result;
    double columns = 0.0, rows = 0.0;
    for (int row = box.bottom; row <= box.top; row++)
        for (int column = box.left; column <= box.right; column++) {
            if (brightness(image.at(column, row)) - brightness(base.at(column, row)) <= threshold) continue;
            result.count++;
            columns += column;
            rows += row;
        }
    if (result.count) {
        result.column = columns / result.count;
        result.row = rows / result.count;
    }
    return result;
}

// Light 4, the spot light, in the table of start lights.
constexpr int spotLight = 3;

// A specular highlight: the picture is brighter than without specular light (S) by more
// than this, of 765.
constexpr int highlight = 150;

class ThingsToTry : public SceneTest {
protected:
    // "Press Q and hold ↑ until the view stops": objects hidden, looking down at the floor.
    void lookDownAtTheFloor()
    {
        press(GLFW_KEY_R);
        press(GLFW_KEY_Q);
        pressTimes(GLFW_KEY_UP, 150);
    }
    // The same view without specular light.
    Image withoutSpecular()
    {
        press(GLFW_KEY_S);
        const Image image = frame();
        press(GLFW_KEY_S);
        return image;
    }
    // Where the floor lies straight below the three point lights.
    // The floor points straight below the table's point lights, in its order: the left, middle
    // and right start lights first.
    std::vector<WindowPoint> belowThePointLights() const
    {
        std::vector<WindowPoint> feet;
        for (int i = 0; i < sceneLightCount(); i++) {
            const Vec3& p = sceneLightTable[i].worldPosition;
            if (sceneLightTable[i].kind == LightKind::Point) feet.push_back(projectToWindow(view(), p.x, 0, p.z));
        }
        return feet;
    }
    // The keys switch lights 1 to 4; a recipe that leaves one of them alone switches any start
    // light after them off as well.
    void switchOffLightsAfterTheKeys()
    {
        for (int i = 4; i < sceneLightCount(); i++) editLightEnabled(i, false);
    }
};

// The spot light alone (1 2 3), seen from above. It aims at the floor point (0, 0, 1); the
// point 1.5 to the side is 12.5 degrees off its axis and the point 3 to the side 24 degrees,
// outside its cone of 18.2. Exponent 1 -> 50 -> 200 shrinks its pool on the floor to the
// middle, which stays as bright; cut-off 40 spreads it wider, 5 leaves a small disc.
TEST_F(ThingsToTry, SpotExponentAndCutoffChangeThePoolOnTheFloor)
{
    lookDownAtTheFloor();
    press(GLFW_KEY_1);
    press(GLFW_KEY_2);
    press(GLFW_KEY_3);
    press(GLFW_KEY_4);
    switchOffLightsAfterTheKeys();
    const Image unlit = frame();  // the global ambient light only
    press(GLFW_KEY_4);
    const Image start = frameAtSameTime();
    editSpotExponent(spotLight, 50.0f);
    const Image fifty = frameAtSameTime();
    editSpotExponent(spotLight, 200.0f);
    const Image twoHundred = frameAtSameTime();
    editSpotExponent(spotLight, 1.0f);
    editSpotCutoffDegrees(spotLight, 40.0);
    const Image wide = frameAtSameTime();
    editSpotCutoffDegrees(spotLight, 5.0);
    const Image narrow = frameAtSameTime();
    // The spot's share of the floor's brightness there.
    auto spot = [&](const Image& image, double x) {
        return floorBrightness(image, view(), x, 1.0) - floorBrightness(unlit, view(), x, 1.0);
    };
    const double middle = spot(start, 0.0), side = spot(start, 1.5);
    ASSERT_GT(middle, 20.0);
    ASSERT_GT(side, 10.0);
    EXPECT_LT(spot(start, 3.0), 2.0) << "outside the cone";
    // cos(12.5 degrees) to the power 50 is 0.30, to the power 200 0.008.
    EXPECT_NEAR(spot(fifty, 0.0), middle, 0.1 * middle);
    EXPECT_LT(spot(fifty, 1.5), 0.45 * side);
    EXPECT_NEAR(spot(twoHundred, 0.0), middle, 0.1 * middle);
    EXPECT_LT(spot(twoHundred, 1.5), 0.05 * side);
    EXPECT_GT(spot(wide, 3.0), 10.0) << "inside the 40-degree cone";
    EXPECT_NEAR(spot(narrow, 0.0), middle, 0.1 * middle);
    EXPECT_LT(spot(narrow, 1.5), 2.0) << "outside the 5-degree cone";
}

// Looking down at the floor, without a local viewer the highlights of the left and right
// lights lie at the floor's edges, straight below the lights; with it they move in towards
// the middle (measured 20 and 9 pixels).
TEST_F(ThingsToTry, LocalViewerMovesTheHighlightsInFromTheEdges)
{
    lookDownAtTheFloor();
    const Image diffuse = withoutSpecular();
    const Image off = frameAtSameTime();
    editGlobalSwitch(GlobalSwitch::LocalViewer, true);
    const Image on = frameAtSameTime();
    const std::vector<WindowPoint> below = belowThePointLights();
    const int band = 100;  // columns inside each edge, rows above and below the lights
    for (int side : {0, 2}) {
        SCOPED_TRACE(side == 0 ? "left light" : "right light");
        const WindowPoint& foot = below[side];
        const Box box = side == 0 ? Box{foot.column(), foot.rowFromBottom() - band, foot.column() + band, foot.rowFromBottom() + band}
                                  : Box{foot.column() - band, foot.rowFromBottom() - band, foot.column(), foot.rowFromBottom() + band};
        const BrightPixels before = brightPixels(off, diffuse, highlight, box);
        const BrightPixels after = brightPixels(on, diffuse, highlight, box);
        ASSERT_GT(before.count, 100);
        ASSERT_GT(after.count, 100);
        // The floor's edge cuts the highlight in half: its middle lies inside the edge.
        EXPECT_NEAR(before.column, foot.column(), 25.0) << "at the floor's edge";
        EXPECT_NEAR(before.row, foot.rowFromBottom(), 25.0) << "straight below the light";
        const double inwards = side == 0 ? after.column - before.column : before.column - after.column;
        EXPECT_GT(inwards, 5.0);
    }
}

// The middle light alone (1 3 4), objects hidden (Q), moved down to (0, 1, 0) and
// attenuated: quadratic 0.1 keeps three quarters of its light on the floor near it and a
// third at the floor's front edge; linear 0.5 dims the near floor to a half as well.
TEST_F(ThingsToTry, AttenuationFadesTheMiddleLightWithDistance)
{
    press(GLFW_KEY_R);
    press(GLFW_KEY_Q);
    press(GLFW_KEY_1);
    press(GLFW_KEY_3);
    press(GLFW_KEY_4);
    switchOffLightsAfterTheKeys();
    editLightPosition(1, Vec3(0.0, 1.0, 0.0));
    const Image moved = frame();
    editLightAttenuated(1, true);
    editLightAttenuation(1, {1.0f, 0.0f, 0.1f});
    const Image quadratic = frameAtSameTime();
    editLightAttenuation(1, {1.0f, 0.5f, 0.0f});
    const Image linear = frameAtSameTime();
    // What each keeps at a floor point: near the light, and at the front edge.
    auto kept = [&](const Image& image, double z) {
        return floorBrightness(image, view(), 0, z) / floorBrightness(moved, view(), 0, z);
    };
    const double nearZ = 1.5, edgeZ = 4.5;
    EXPECT_GT(kept(quadratic, nearZ), 0.7) << "measured 0.77";
    EXPECT_LT(kept(quadratic, edgeZ), 0.4) << "measured 0.33";
    EXPECT_LT(kept(linear, nearZ), 0.62) << "measured 0.55";
    EXPECT_LT(kept(linear, edgeZ), 0.4) << "measured 0.31";
}

// Looking down at the floor: shininess 5 spreads a broad sheen over the floor, 500 leaves a
// pin-point highlight straight below each light and none anywhere else.
TEST_F(ThingsToTry, FloorShininessFromBroadSheenToPinPoints)
{
    lookDownAtTheFloor();
    const Image diffuse = withoutSpecular();
    const Image start = frameAtSameTime();
    editMaterialShininess(floorMaterial, 5.0f);
    const Image broad = frameAtSameTime();
    editMaterialShininess(floorMaterial, 500.0f);
    const Image pinPoint = frameAtSameTime();
    const int before = brightPixels(start, diffuse, highlight).count;
    const int sheen = brightPixels(broad, diffuse, highlight).count;
    EXPECT_GT(sheen, 10 * before) << sheen << " and " << before << " pixels (measured 94 000 and 6 500)";
    int nearTheLights = 0;
    for (const WindowPoint& foot : belowThePointLights()) {
        const int here = brightPixels(pinPoint, diffuse, highlight, around(foot, 25)).count;
        EXPECT_GT(here, 20) << "below the light at column " << foot.column();
        nearTheLights += here;
    }
    EXPECT_LT(nearTheLights, before) << "smaller than at the start (shininess 80)";
    // Elsewhere only a few edge pixels of the middle light's ball, which hangs over the floor
    // there (measured 6).
    EXPECT_LT(brightPixels(pinPoint, diffuse, highlight).count - nearTheLights, 20) << "highlights away from the lights";
}

// Looking down at the floor: Blinn-Phong's halfway vector gives the same exponent wider
// highlights, since the angle to the halfway vector is about half the angle to the reflected
// ray.
TEST_F(ThingsToTry, HalfwayVectorWidensTheHighlights)
{
    lookDownAtTheFloor();
    const Image diffuse = withoutSpecular();
    const Image phong = frameAtSameTime();
    editGlobalSwitch(GlobalSwitch::HalfwayVector, true);
    const Image blinn = frameAtSameTime();
    const int before = brightPixels(phong, diffuse, highlight).count;
    const int after = brightPixels(blinn, diffuse, highlight).count;
    EXPECT_GT(after, 3 * before) << after << " and " << before << " pixels (measured 35 400 and 6 500)";
}

// An added directional light (towards -0.5, -1, -0.5) lights the whole floor, near and far:
// every floor point gains light. Turned to come from the other side (towards 0.5, -1, -0.5),
// it lights the Earth's other side: the sphere's shading changes, the wall behind stays.
TEST_F(ThingsToTry, ADirectionalLightLightsTheFloorEverywhereAndTurnsTheShading)
{
    press(GLFW_KEY_R);
    const Image start = frame();
    const int light = editAddLight(LightKind::Directional);
    ASSERT_EQ(light, startLightCount);
    const Image lit = frameAtSameTime();
    // The floor's pattern varies its colour, so the gain varies (measured 11 to 63 of 765
    // looking down); each point must gain.
    for (double x : {-4.0, 0.0, 4.0})
        for (double z : {-2.0, 4.0}) {
            SCOPED_TRACE(testing::Message() << "floor point " << x << ", " << z);
            EXPECT_GT(floorBrightness(lit, view(), x, z) - floorBrightness(start, view(), x, z), 5.0);
        }
    editLightDirection(light, Vec3(0.5, -1.0, -0.5));
    const Image turned = frameAtSameTime();
    const WindowPoint earth = projectToWindow(view(), -3.5, 1.1, 0.4);
    int changed = 0;
    for (int row = earth.rowFromBottom() - 10; row <= earth.rowFromBottom() + 10; row++)
        for (int column = earth.column() - 10; column <= earth.column() + 10; column++)
            changed += brightness(turned.at(column, row)) != brightness(lit.at(column, row));
    EXPECT_GT(changed, 300) << "of the 441 pixels in the middle of the Earth (measured 423)";
}

}  // namespace

// Split, the right side per vertex, at the start's mesh resolution 4: left of the divider the
// picture is exactly the per-fragment one; right of it the objects' highlights are gone
// (measured: 216 highlight pixels per fragment, none per vertex). At resolution 40 the right
// side keeps most of them (279 and 241; with a fifth start light before the wall, 312 and 268).
TEST_F(ThingsToTry, PerVertexRightOfTheDividerLosesTheHighlights)
{
    press(GLFW_KEY_R);
    const struct {
        int resolution;
        double kept;    // the least fraction of the per-fragment highlight pixels kept per vertex
        double most;    // the largest
    } cases[] = {{4, 0.0, 0.1}, {40, 0.6, 1.2}};
    for (const auto& c : cases) {
        SCOPED_TRACE("resolution " + std::to_string(c.resolution));
        editMeshResolution(c.resolution);
        displaySettings = DisplaySettings{};
        const Image perFragment = frameAtSameTime();
        const Image diffuse = withoutSpecular();
        displaySettings.split = true;
        displaySettings.right.perVertex = true;
        const Image split = frameAtSameTime();
        int leftDiffers = 0;
        for (int row = 0; row < 600; row++)
            for (int column = 0; column < 399; column++)
                leftDiffers += brightness(split.at(column, row)) != brightness(perFragment.at(column, row));
        EXPECT_EQ(leftDiffers, 0) << "left of the divider";
        // Highlights in the right half on the demo's objects alone, where Q changes the picture:
        // the floor and the wall are single quads, which no mesh resolution lights per vertex
        // as per fragment (a light of the table close to either gives them a highlight).
        press(GLFW_KEY_Q);
        displaySettings = DisplaySettings{};
        const Image bare = frameAtSameTime();
        press(GLFW_KEY_Q);
        auto objectHighlights = [&](const Image& image) {
            int n = 0;
            for (int row = 0; row < 600; row++)
                for (int column = 401; column < 800; column++)
                    n += brightness(bare.at(column, row)) != brightness(perFragment.at(column, row)) &&
                         brightness(image.at(column, row)) - brightness(diffuse.at(column, row)) > highlight;
            return n;
        };
        const int perFragmentHighlights = objectHighlights(perFragment);
        ASSERT_GT(perFragmentHighlights, 150) << "the right half has highlights to lose";
        const int perVertexHighlights = objectHighlights(split);
        EXPECT_GE(perVertexHighlights, c.kept * perFragmentHighlights);
        EXPECT_LE(perVertexHighlights, c.most * perFragmentHighlights);
    }
    displaySettings = DisplaySettings{};
}
