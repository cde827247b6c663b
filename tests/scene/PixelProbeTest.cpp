// The pixel inspector on the real scene: a table of pixels in fixed setups, each inspection's
// point and terms against the CPU model lighting the point worked out from the geometry, and
// its computed colour against the pixel the GPU drew, within 2/255.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "app/ViewProjection.h"
#include "display/DisplayView.h"
#include "lighting/LightingModel.h"
#include "render/ViewMatrix.h"
#include "scene/PixelProbe.h"
#include "scene/SceneLights.h"
#include "scene/SceneObjects.h"
#include "scene/SceneSetup.h"
#include "tests/scene/SceneFixture.h"

namespace {

// A pixel's centre is within this of the world point it was aimed at (world units, the scene
// seen from about 30 units at 800 x 600).
constexpr double positionTolerance = 0.03;
// The terms of the model lit at the aimed point against those at the inspected pixel: a
// pixel's distance changes them by less than this.
constexpr double termTolerance = 0.01;

struct PixelCase {
    const char* name;
    std::function<void()> setup;   // after the start scene, before the frame
    Vec3 world;                    // the point aimed at
    bool planar;                   // on the floor or the wall: the normal is known exactly
    Vec3 normal;                   // world normal there, when planar
    const char* expected;          // the name the inspection gives
};

void loadLighting()
{
    globalLighting.LoadIntoUbo();
    updateLights();
}

void halfwayLocalViewer()
{
    globalLighting.UseHalfwayVector = true;
    globalLighting.LocalViewer = true;
    loadLighting();
}

// The spot light (light 4) attenuated; the floor point (-1, 0, 2) is 12 degrees off its axis.
void attenuatedSpot()
{
    sceneLights[3].IsAttenuated = true;
    sceneLights[3].ConstantAttenuation = 0.5f;
    sceneLights[3].LinearAttenuation = 0.1f;
    sceneLights[3].QuadraticAttenuation = 0.01f;
    loadLighting();
}

const PixelCase pixelCases[] = {
    {"WallAtStart", [] {}, {2.0, 4.0, -5.0}, true, {0, 0, 1}, "Back wall"},
    {"FloorAtStart", [] {}, {3.0, 0.0, 2.5}, true, {0, 1, 0}, "Floor"},
    {"JupiterAtStart", [] {}, {3.5, 1.1, 1.4}, false, {}, "Jupiter"},
    {"EarthAtStart", [] {}, {-3.5, 1.6, 1.3}, false, {}, "Earth"},
    {"WallHalfwayLocalViewer", halfwayLocalViewer, {-1.0, 3.0, -5.0}, true, {0, 0, 1}, "Back wall"},
    {"JupiterHalfwayLocalViewer", halfwayLocalViewer, {3.5, 1.1, 1.4}, false, {}, "Jupiter"},
    {"FloorInsideTheAttenuatedSpot", attenuatedSpot, {-1.0, 0.0, 2.0}, true, {0, 1, 0}, "Floor"},
    {"LightBall", [] {}, {0.0, 7.0, 0.0}, false, {}, "light ball 2"},  // the middle point light's
    {"EmptySpaceAboveTheWall", [] {}, {6.0, 12.0, -5.0}, false, {}, "nothing"},
};
void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }

void expectNear(const Vec3& a, const Vec3& b, double tolerance, const char* what)
{
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class PixelInspect : public SceneTest, public testing::WithParamInterface<PixelCase> {};

TEST_P(PixelInspect, TermsFollowTheModelAndTheColourTheGpu)
{
    const PixelCase& c = GetParam();
    c.setup();
    const Image image = frame();
    const WindowPoint aim = projectToWindow(view(), c.world.x, c.world.y, c.world.z);
    const int column = aim.column(), row = aim.rowFromBottom();
    ASSERT_TRUE(column >= 0 && column < width && row >= 0 && row < height) << "aimed off the window";
    const PixelInspection p = inspectPixel(projMatrix, column, row, width, height, column, height - 1 - row);

    EXPECT_EQ(p.name, c.expected);
    EXPECT_EQ(p.x, column);
    EXPECT_EQ(p.y, height - 1 - row);
    const Rgb shown = image.at(column, row);
    EXPECT_EQ(p.onScreen[0], shown.r);
    EXPECT_EQ(p.onScreen[1], shown.g);
    EXPECT_EQ(p.onScreen[2], shown.b);
    for (int i = 0; i < 3; i++) EXPECT_LE(std::abs(p.computed[i] - p.onScreen[i]), inspectTolerance) << "channel " << i;
    const std::vector<std::string> lines = inspectionLines(p);
    EXPECT_EQ(lines.front(), "Pixel " + std::to_string(column) + "," + std::to_string(height - 1 - row) + ": " + c.expected);
    EXPECT_EQ(lines.back(), "colour: computed " + std::to_string(p.computed[0]) + " " + std::to_string(p.computed[1]) +
                                " " + std::to_string(p.computed[2]) + ", on screen " + std::to_string(shown.r) + " " +
                                std::to_string(shown.g) + " " + std::to_string(shown.b));
    if (std::string(c.expected) == "nothing") {
        EXPECT_EQ(lines.size(), 2u);
        return;
    }
    // A curved surface is a coarse mesh: only a plane's point and normal are known exactly.
    if (!c.planar) return;
    expectNear(p.position, c.world, positionTolerance, "position");
    expectNear(p.normal, c.normal, 1e-5, "normal");

    // The model lighting the aimed point itself, with the texture colour the inspection found.
    const SurfacePoint aimed{viewMatrix.TransformPoint(c.world), viewMatrix.TransformDirection(c.normal), true};
    const LightingTerms want = evaluateLighting(globalLighting, sceneLights, p.material, aimed, &p.textureColor);
    ASSERT_EQ(p.terms.lightCount, want.lightCount);
    for (int i = 0; i < want.lightCount; i++) {
        SCOPED_TRACE("light " + std::to_string(i + 1));
        const LightTerms &got = p.terms.lights[i], &w = want.lights[i];
        EXPECT_EQ(got.used, w.used);
        EXPECT_EQ(got.insideCone, w.insideCone);
        EXPECT_NEAR(got.distance, w.distance, positionTolerance);
        EXPECT_NEAR(got.attenuation, w.attenuation, termTolerance);
        EXPECT_NEAR(got.spot, w.spot, termTolerance);
        EXPECT_NEAR(got.nDotL, w.nDotL, termTolerance);
        expectNear(got.ambient, w.ambient, termTolerance, "ambient");
        expectNear(got.diffuse, w.diffuse, termTolerance, "diffuse");
        expectNear(got.specular, w.specular, termTolerance, "specular");
    }
    expectNear(p.terms.color, want.color, termTolerance, "colour");
}

INSTANTIATE_TEST_SUITE_P(Cases, PixelInspect, testing::ValuesIn(pixelCases),
                         [](const testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

// The case table's setups do what their names say: the spot case lights its floor point.
TEST_F(SceneTest, InspectedSpotPointIsInsideTheAttenuatedCone)
{
    attenuatedSpot();
    frame();
    const WindowPoint aim = projectToWindow(view(), -1.0, 0.0, 2.0);
    const PixelInspection p =
        inspectPixel(projMatrix, aim.column(), aim.rowFromBottom(), width, height, aim.column(), 0);
    const LightTerms& spot = p.terms.lights[3];
    EXPECT_TRUE(spot.insideCone);
    EXPECT_NEAR(spot.spotAngle, 12.0, 1.0);
    EXPECT_LT(spot.attenuation, 0.9);
    EXPECT_GT(spot.diffuse.x, 0.05);
}

}  // namespace

namespace {

// A pixel that is not what the shipped equations give (as with edited shaders): the
// inspection reads what the frame shows there and tells the difference.
TEST_F(SceneTest, InspectionTellsAFrameThatDiffersFromTheModel)
{
    frame();
    const WindowPoint aim = projectToWindow(view(), 2.0, 4.0, -5.0);  // the back wall
    glEnable(GL_SCISSOR_TEST);
    glScissor(aim.column(), aim.rowFromBottom(), 1, 1);
    const GLfloat magenta[4] = {1.0f, 0.0f, 1.0f, 1.0f};
    glClearBufferfv(GL_COLOR, 0, magenta);
    glDisable(GL_SCISSOR_TEST);
    const PixelInspection p = inspectPixel(projMatrix, aim.column(), aim.rowFromBottom(), width, height, 0, 0);
    EXPECT_EQ(p.name, "Back wall");
    EXPECT_EQ(p.onScreen[0], 255);
    EXPECT_EQ(p.onScreen[1], 0);
    EXPECT_EQ(p.onScreen[2], 255);
    const int most = std::max({std::abs(p.computed[0] - 255), p.computed[1], std::abs(p.computed[2] - 255)});
    EXPECT_EQ(p.difference, most);
    EXPECT_GT(p.difference, inspectTolerance);
}

// Right of a split's divider the screen shows the split's view: the inspection says so in
// words before its colour line, and not left of the divider.
TEST_F(SceneTest, InspectionNamesTheDisplaysViewWhereItIsShown)
{
    displaySettings.split = true;
    displaySettings.at = 0.5;
    displaySettings.right.show = Show::Normals;
    frame();
    const WindowPoint left = projectToWindow(view(), -2.0, 4.0, -5.0), right = projectToWindow(view(), 2.0, 4.0, -5.0);
    ASSERT_LT(left.column(), width / 2);
    ASSERT_GT(right.column(), width / 2);
    const PixelInspection l = inspectPixel(projMatrix, left.column(), left.rowFromBottom(), width, height, 0, 0);
    const PixelInspection r = inspectPixel(projMatrix, right.column(), right.rowFromBottom(), width, height, 0, 0);
    EXPECT_EQ(l.shownView, "");
    EXPECT_LE(l.difference, inspectTolerance);
    EXPECT_EQ(r.shownView, "normals");
    const std::vector<std::string> lines = inspectionLines(r);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "on screen: the display's normals view, not the lit colour");
    EXPECT_EQ(lines.back().rfind("colour: computed ", 0), 0u) << lines.back();
}

}  // namespace

namespace {

// An edit of a light after an inspection computes it again at the same pixel, printing
// nothing; no edit, or a turned view, leaves it as it is.
TEST_F(SceneTest, InspectionFollowsAnEditOfTheLighting)
{
    frame();
    const WindowPoint aim = projectToWindow(view(), 2.0, 4.0, -5.0);  // the back wall
    requestPixelInspection(aim.column() + 0.5, height - 1 - aim.rowFromBottom() + 0.5, width, height, width, height);
    const std::string printed = captureStdout([] { runRequestedInspection(projMatrix); });
    EXPECT_EQ(printed.rfind("Pixel " + std::to_string(aim.column()) + "," +
                            std::to_string(height - 1 - aim.rowFromBottom()) + ": Back wall\n", 0), 0u) << printed;
    ASSERT_NE(currentInspection(), nullptr);
    const double before = currentInspection()->terms.lights[1].diffuse.x;
    const unsigned long serial = currentInspection()->serial;

    EXPECT_FALSE(runRequestedInspection(projMatrix)) << "nothing changed";
    sceneLights[1].DiffuseColor = {0.35, 0.35, 0.1};  // half of the middle light's
    updateLights();
    bool again = false;
    EXPECT_EQ(captureStdout([&] { again = runRequestedInspection(projMatrix); }), "");
    EXPECT_TRUE(again);
    EXPECT_NEAR(currentInspection()->terms.lights[1].diffuse.x, before / 2.0, 1e-9);
    EXPECT_EQ(currentInspection()->serial, serial) << "the same inspection, computed again";

    press(GLFW_KEY_LEFT);  // the view turns: the point stays what it was
    EXPECT_FALSE(runRequestedInspection(projMatrix));
    clearPixelInspection();
    EXPECT_EQ(currentInspection(), nullptr);
}

}  // namespace

namespace {

// The README's highlight: at window pixel (510, 366), Jupiter's highlight comes from light 2,
// (r.v)^40 about 0.43; with the halfway vector (n.h)^40 is about 0.8.
TEST_F(SceneTest, JupitersHighlightComesFromTheMiddleLight)
{
    frame();
    const int x = 510, y = 366, row = height - 1 - y;
    PixelInspection p = inspectPixel(projMatrix, x, row, width, height, x, y);
    EXPECT_EQ(p.name, "Jupiter");
    EXPECT_NEAR(p.terms.lights[1].specularPower, 0.43, 0.05);
    for (int i : {0, 2, 3}) EXPECT_LT(p.terms.lights[i].specularPower, 0.05) << "light " << i + 1;  // a tenth of it
    globalLighting.UseHalfwayVector = true;
    globalLighting.LoadIntoUbo();
    frame();
    p = inspectPixel(projMatrix, x, row, width, height, x, y);
    EXPECT_NEAR(p.terms.lights[1].specularPower, 0.8, 0.05);
    EXPECT_LE(p.difference, inspectTolerance);
}

}  // namespace
