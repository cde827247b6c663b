// The learner's model in the room: Q hides the demo's objects around it and never the model,
// its place on the floor moves it and stops at the floor's edges, and both sides of its faces
// are drawn whatever the culling.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "app/ViewProjection.h"
#include "render/SharedState.h"
#include "render/ViewMatrix.h"
#include "scene/ObjectPick.h"
#include "scene/SceneModel.h"
#include "scene/SceneObjects.h"
#include "tests/content/ContentFixture.h"
#include "tests/scene/SceneFixture.h"
#include "tests/shaders/TempDir.h"

namespace {

// The window rectangle that holds every corner of a box, one pixel wider on each side.
struct PixelBox {
    int left = 1 << 20, right = -1, bottom = 1 << 20, top = -1;
    bool contains(int column, int row) const
    {
        return column >= left && column <= right && row >= bottom && row <= top;
    }
};

PixelBox boxOnScreen(const ViewState& view, const Vec3& lo, const Vec3& hi)
{
    PixelBox b;
    for (int corner = 0; corner < 8; corner++) {
        const WindowPoint p = projectToWindow(view, corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                                              corner & 4 ? hi.z : lo.z);
        b.left = std::min(b.left, p.column() - 1);
        b.right = std::max(b.right, p.column() + 1);
        b.bottom = std::min(b.bottom, p.rowFromBottom() - 1);
        b.top = std::max(b.top, p.rowFromBottom() + 1);
    }
    return b;
}

// Where the row's transform puts a model-space point, in world coordinates.
Vec3 placed(const ModelTransform& t, const Vec3& p)
{
    const Mat4 view = viewMatrix;
    viewMatrix.SetIdentity();
    const Mat4 m = objectModelview(t);
    viewMatrix = view;
    return Vec3(m.m[0] * p.x + m.m[4] * p.y + m.m[8] * p.z + m.m[12],
                m.m[1] * p.x + m.m[5] * p.y + m.m[9] * p.z + m.m[13],
                m.m[2] * p.x + m.m[6] * p.y + m.m[10] * p.z + m.m[14]);
}

// One quad from (-1, 0) to (1, 2) in the plane z = 0, wound clockwise as seen from the viewer
// (+z): a back face at the start view. Placed, it is 3 wide and 3 high, x from -1.5 to 1.5.
const char* const quadFacingAway =
    "v -1 0 0\nv -1 2 0\nv 1 2 0\nv 1 0 0\nvn 0 0 -1\nf 1//1 2//1 3//1 4//1\n";

}  // namespace

class ModelPlace : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        runAnimation = false;  // frames to compare pixel for pixel
    }
    void load(const std::string& name, const std::string& text)
    {
        const std::string file = dir.Write(name, text);
        captureStdout([&] { ASSERT_TRUE(loadSceneModel(file)); });
    }
    int pick(const Vec3& p)
    {
        const WindowPoint w = projectToWindow(view(), p.x, p.y, p.z);
        return pickSceneObject(projMatrix, w.column(), w.rowFromBottom(), width, height);
    }
    Rgb pixel(const Image& image, const Vec3& p)
    {
        const WindowPoint w = projectToWindow(view(), p.x, p.y, p.z);
        return image.at(w.column(), w.rowFromBottom());
    }
    TempDir dir;
};

// The cube fills x and z from -1.5 to 1.5 and y from 0 to 3, around the cylinder, whose front
// (0, 1.1, 2) stands out of the cube's front face. With Q the model's own pixels stay exactly
// as they were, the cylinder's front gives way to the cube's face behind it, and outside the
// cube's rectangle the picture is Q's without a model: floor, wall and light balls.
TEST_F(ModelPlace, HideKeyKeepsTheModelAndHidesTheDemosObjects)
{
    load("cube.obj", cubeObj());
    const Vec3 cubeTop(0.0, 2.7, 1.5), cylinderFront(0.0, 1.1, 2.0);
    const Image shown = frame();
    ASSERT_EQ(pick(cylinderFront), int(cylinderSideObject));
    ASSERT_EQ(pick(cubeTop), int(modelObject));

    press(GLFW_KEY_Q);
    const Image hidden = frameAtSameTime();
    EXPECT_EQ(pick(cylinderFront), int(modelObject));
    EXPECT_EQ(pick(cubeTop), int(modelObject));
    const Rgb before = pixel(shown, cubeTop), after = pixel(hidden, cubeTop);
    EXPECT_TRUE(near(after, before, 0)) << describe(after) << " was " << describe(before);
    EXPECT_FALSE(near(pixel(hidden, cylinderFront), pixel(shown, cylinderFront), 0));

    removeSceneModel();
    const Image alone = frameAtSameTime();
    const PixelBox cube = boxOnScreen(view(), Vec3(-1.5, 0.0, -1.5), Vec3(1.5, 3.0, 1.5));
    int outside = 0, inside = 0;
    for (int row = 0; row < height; row++)
        for (int column = 0; column < width; column++) {
            const Rgb a = hidden.at(column, row), b = alone.at(column, row);
            if (near(a, b, 0)) continue;
            (cube.contains(column, row) ? inside : outside)++;
        }
    EXPECT_EQ(outside, 0) << "Q left something of the demo's objects";
    EXPECT_GT(inside, 10000) << "the cube is drawn";
}

// x and z move the lowest centre on the floor, whatever the scale and turn; each is held to
// the floor's square [-5, 5], a NaN keeps the value before. A new model starts at (0, 0).
TEST_F(ModelPlace, PositionMovesTheModelAndStopsAtTheFloorsEdges)
{
    load("cube.obj", cubeObj());
    const Vec3 lowestCentre(0.0, 0.0, 0.0);  // of the cube as the file has it
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double x, z, wantX, wantZ;
    } cases[] = {
        {2.5, -1.25, 2.5, -1.25},
        {7.0, -9.0, 5.0, -5.0},
        {-inf, inf, -5.0, 5.0},
        {nan, 1.0, -5.0, 1.0},
        {-4.0, nan, -4.0, 1.0},
    };
    setSceneModelScale(0.5);
    setSceneModelTurn(30.0);
    for (const auto& c : cases) {
        setSceneModelPosition(c.x, c.z);
        EXPECT_EQ(sceneModel().x, c.wantX) << c.x << ", " << c.z;
        EXPECT_EQ(sceneModel().z, c.wantZ) << c.x << ", " << c.z;
        const Vec3 p = placed(sceneObjects[modelObject].model, lowestCentre);
        EXPECT_NEAR(p.x, c.wantX, 1e-12);
        EXPECT_NEAR(p.y, 0.0, 1e-12);
        EXPECT_NEAR(p.z, c.wantZ, 1e-12);
    }

    // In the picture: at scale 1, moved to (3, 3), the cube's front face is at z = 4.5 and
    // the middle of the room shows the cylinder again.
    setSceneModelScale(1.0);
    setSceneModelTurn(0.0);
    setSceneModelPosition(3.0, 3.0);
    frame();
    EXPECT_EQ(pick(Vec3(3.0, 2.7, 4.5)), int(modelObject));
    EXPECT_EQ(pick(Vec3(0.0, 1.1, 2.0)), int(cylinderSideObject));

    load("again.obj", cubeObj());
    EXPECT_EQ(sceneModel().x, 0.0);
    EXPECT_EQ(sceneModel().z, 0.0);
}

// A quad wound away from the viewer is drawn all the same while culling is on (Q shows it
// against the wall), and culling is back on for the demo's objects after it.
TEST_F(ModelPlace, FacesWoundAwayAreDrawnAndCullingStaysForTheRest)
{
    press(GLFW_KEY_Q);
    const Image alone = frame();
    load("quad.obj", quadFacingAway);
    const Image withQuad = frameAtSameTime();
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(pick(Vec3(0.0, 1.5, 0.0)), int(modelObject));
    for (double x : {-1.2, 0.0, 1.2})
        for (double y : {0.3, 1.5, 2.7}) {
            const Rgb a = pixel(withQuad, Vec3(x, y, 0.0)), b = pixel(alone, Vec3(x, y, 0.0));
            EXPECT_FALSE(near(a, b, 0)) << "no quad at " << x << ", " << y << ": " << describe(a);
        }
    removeSceneModel();
    EXPECT_EQ(frameAtSameTime().countDifferences(alone), 0);
}
