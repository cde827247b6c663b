// Files dropped onto the window, through GLFW's drop callback at the cursor's place: pictures
// on objects, the floor and empty space; models; and setups that hold both.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/FileDrop.h"
#include "app/ViewProjection.h"
#include "model/ObjModel.h"
#include "render/SharedState.h"
#include "scene/ObjectPick.h"
#include "scene/ObjectPictures.h"
#include "scene/SceneModel.h"
#include "scene/SceneObjects.h"
#include "setup/SetupFile.h"
#include "setup/SetupJson.h"
#include "setup/SetupState.h"
#include "tests/content/ContentFixture.h"
#include "tests/scene/SceneFixture.h"
#include "tests/shaders/TempDir.h"

namespace {

// Bare wall points (x, y on the wall at z = -5) that no object covers and no highlight
// reaches at the start view: their texture colour times the light is all that shows.
const double wallPoints[][2] = {{-4.5, 4.5}, {0.0, 4.5}, {4.5, 4.5}, {-4.5, 0.5}, {4.5, 0.5}};

}  // namespace

class ContentDrop : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The drop callback reads the cursor of a window as large as the frame: the test's
        // window, shown at 800 x 600 for the test.
        GLFWwindow* w = glTestWindow();
        glfwSetWindowSize(w, width, height);
        glfwShowWindow(w);
        glfwPollEvents();
    }
    void TearDown() override
    {
        if (GLFWwindow* w = glTestWindow()) {
            glfwHideWindow(w);
            glfwSetWindowSize(w, 64, 64);
        }
        SceneTest::TearDown();
    }

    // Drops path with the cursor over window pixel (column, row from the bottom); gives
    // standard output and puts standard error into err.
    std::string dropAt(const std::string& path, int column, int rowFromBottom, std::string& err)
    {
        GLFWwindow* w = glTestWindow();
        glfwSetCursorPos(w, column + 0.5, height - 1 - rowFromBottom + 0.5);
        const char* paths[] = {path.c_str()};
        std::string out;
        err = captureStderr([&] { out = captureStdout([&] { onFileDrop(w, 1, paths); }); });
        return out;
    }
    std::string dropAtWorld(const std::string& path, double x, double y, double z, std::string& err)
    {
        const WindowPoint p = projectToWindow(view(), x, y, z);
        return dropAt(path, p.column(), p.rowFromBottom(), err);
    }
    TempDir dir;
};

// A green BrickWallTexture.png dropped on the wall's pixel makes the wall green: the bare wall
// points have red and blue exactly 0 (green times the light's grey), green well above black.
TEST_F(ContentDrop, AGreenPictureDroppedOnTheWallMakesItGreen)
{
    frame();
    const std::string green = dir.Write("BrickWallTexture.png", solidPng(64, 64, 0, 255, 0));
    std::string err;
    EXPECT_EQ(dropAtWorld(green, 1.0, 3.0, -5.0, err), green + ": now the texture of the back wall\n");
    EXPECT_EQ(err, "");
    EXPECT_EQ(replacedPicture(brickWallTexture), green);
    const Image image = frame();
    for (const auto& p : wallPoints) {
        const WindowPoint w = projectToWindow(view(), p[0], p[1], -5.0);
        if (markerCovers(view(), w)) continue;  // a light's ball in front of the wall there
        const Rgb c = image.at(w.column(), w.rowFromBottom());
        EXPECT_EQ(c.r, 0) << describe(c) << " at " << p[0] << ", " << p[1];
        EXPECT_EQ(c.b, 0) << describe(c) << " at " << p[0] << ", " << p[1];
        EXPECT_GE(c.g, 60) << describe(c) << " at " << p[0] << ", " << p[1];
    }
}

// Drops that change nothing, each with its message: the floor (procedural, takes no picture),
// empty space, a picture that does not read (the reader's message), a model that does not
// read (loadModel's message with its line).
TEST_F(ContentDrop, DropsThatChangeNothingSayWhy)
{
    const Image before = frame();
    const std::string green = dir.Write("green.png", solidPng(8, 8, 0, 255, 0));
    const std::string broken = dir.Write("broken.png", "\x89PNG\r\n\x1a\nnot a picture");
    const std::string badModel = dir.Write("bad.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 1 2 9\n");
    std::string err;
    EXPECT_EQ(dropAtWorld(green, 4.0, 0.0, 4.0, err), "");
    EXPECT_EQ(err, green + ": dropped on the floor, whose pattern is procedural and takes no picture\n");
    // Far above the room, at the top left corner of the window: nothing is drawn there.
    EXPECT_EQ(dropAt(green, 0, height - 1, err), "");
    EXPECT_EQ(err, green + ": dropped on empty space; drop a picture onto an object to make it its texture\n");
    EXPECT_EQ(dropAtWorld(broken, 1.0, 3.0, -5.0, err), "");
    EXPECT_EQ(err.rfind("Unable to read picture " + broken + ": ", 0), 0u) << err;
    EXPECT_EQ(dropAt(badModel, 400, 300, err), "");
    EXPECT_EQ(err, "Unable to read model " + badModel +
                       ": line 5: a face refers to a vertex, normal or texture coordinate the file does not have.\n");
    EXPECT_FALSE(sceneModelLoaded());
    for (int slot = 0; slot < textureSlotCount; slot++) EXPECT_EQ(replacedPicture(TextureSlot(slot)), "");
    EXPECT_EQ(frameAtSameTime().countDifferences(before), 0);
}

// A picture opened on a chosen row (the page's Open): on Earth it is Earth's texture, with the
// drop's message; a row with nothing drawn (no model, out of the table) counts as empty space
// and the floor refuses as it does for a drop, each changing nothing.
TEST_F(ContentDrop, APictureOpenedOnAChosenRowGoesThereOrSaysWhyNot)
{
    const std::string green = dir.Write("green.png", solidPng(8, 8, 0, 255, 0));
    const std::string emptySpace = green + ": dropped on empty space; drop a picture onto an object to make it its texture\n";
    const struct {
        int row;
        bool opened;
        std::string out, err;
    } cases[] = {
        {modelObject, false, "", emptySpace},
        {-1, false, "", emptySpace},
        {objectTableRows, false, "", emptySpace},
        {floorObject, false, "", green + ": dropped on the floor, whose pattern is procedural and takes no picture\n"},
        {earthObject, true, green + ": now the texture of Earth\n", ""},
    };
    for (const auto& c : cases) {
        bool opened = false;
        std::string out;
        const std::string err = captureStderr([&] { out = captureStdout([&] { opened = openPictureOn(green, c.row); }); });
        EXPECT_EQ(opened, c.opened) << "row " << c.row;
        EXPECT_EQ(out, c.out) << "row " << c.row;
        EXPECT_EQ(err, c.err) << "row " << c.row;
    }
    EXPECT_EQ(replacedPicture(earthTexture), green);
    EXPECT_EQ(replacedPicture(brickWallTexture), "");
}

TEST_F(ContentDrop, OneTriangleIsCountedInTheSingular)
{
    const std::string one = dir.Write("one.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    std::string err;
    EXPECT_EQ(dropAt(one, 0, 0, err), "Model loaded: " + one + " (1 triangle).\n");
    EXPECT_EQ(err, "");
}

// A dropped .obj file is shown in the middle of the room, on the floor; the picking finds it;
// a picture dropped on it becomes its texture; a broken model afterwards leaves it as it was;
// Remove gives the first frame back, with Q as without a model.
TEST_F(ContentDrop, ADroppedModelIsShownPickedTexturedAndHidden)
{
    const Image first = frame();
    const std::string cube = dir.Write("cube.obj", cubeObj());
    std::string err;
    EXPECT_EQ(dropAt(cube, 0, 0, err), "Model loaded: " + cube + " (12 triangles).\n");
    EXPECT_EQ(err, "");
    ASSERT_TRUE(sceneModelLoaded());
    // The middle of the cube's front face (z = 1.5) near its top, above the cylinder.
    const WindowPoint front = projectToWindow(view(), 0.0, 2.7, 1.5);
    EXPECT_EQ(pickSceneObject(projMatrix, front.column(), front.rowFromBottom(), width, height), int(modelObject));
    const Image shown = frameAtSameTime();
    EXPECT_GT(shown.countDifferences(first), 1000);

    const std::string red = dir.Write("red.png", solidPng(4, 4, 255, 0, 0));
    EXPECT_EQ(dropAtWorld(red, 0.0, 2.7, 1.5, err), red + ": now the texture of the model\n");
    const Rgb c = frameAtSameTime().at(front.column(), front.rowFromBottom());
    EXPECT_GT(c.r, 60) << describe(c);
    EXPECT_EQ(c.g, 0) << describe(c);  // red times the white lights and material: no green or blue
    EXPECT_EQ(c.b, 0) << describe(c);

    const Image textured = frameAtSameTime();
    const std::string badModel = dir.Write("bad.obj", "v 0 0 0\nf 1 2 3\n");
    dropAt(badModel, 0, 0, err);
    EXPECT_NE(err.find("Unable to read model " + badModel), std::string::npos) << err;
    EXPECT_EQ(sceneModel().file, cube);
    EXPECT_EQ(frameAtSameTime().countDifferences(textured), 0);

    // Removed, with Q on and off: the floor and the wall alone, then the first frame. The
    // removal is said, on standard output and in the Model section.
    EXPECT_EQ(captureStdout([] { removeSceneModel(); }), "Model removed: " + cube + ".\n");
    EXPECT_EQ(lastSceneModelMessage(), "Model removed: " + cube + ".");
    EXPECT_EQ(captureStdout([] { removeSceneModel(); }), "");  // nothing to remove: nothing said
    press(GLFW_KEY_Q);
    const Image hidden = frameAtSameTime();
    press(GLFW_KEY_Q);
    EXPECT_EQ(frameAtSameTime().countDifferences(first), 0);
    EXPECT_GT(hidden.countDifferences(first), 1000);
}

// At scale 1 and turn 0 the model's transform is LoadedModel::placement; the turn is about
// the vertical axis through the model's lowest centre, so that it stays on the floor there.
TEST(ContentModelPlace, TransformIsThePlacementThenTheTurn)
{
    const Vec3 lo(-1, 2, 3), hi(3, 4, 5);
    const Mat4 placement = modelPlacement(lo, hi);
    Mat4 viewBefore = viewMatrix;
    viewMatrix.SetIdentity();
    const Mat4 m = objectModelview(sceneModelTransform(lo, hi, 1.0, 0.0, 0.0, 0.0));
    for (int i = 0; i < 16; i++) EXPECT_NEAR(m.m[i], placement.m[i], 1e-12) << i;
    // Turned a quarter about y at scale 2: the lowest centre (1, 2, 4) stays at the origin.
    const Mat4 t = objectModelview(sceneModelTransform(lo, hi, 2.0, 90.0, 0.0, 0.0));
    const double x = 1, y = 2, z = 4;
    EXPECT_NEAR(t.m[0] * x + t.m[4] * y + t.m[8] * z + t.m[12], 0.0, 1e-12);
    EXPECT_NEAR(t.m[1] * x + t.m[5] * y + t.m[9] * z + t.m[13], 0.0, 1e-12);
    EXPECT_NEAR(t.m[2] * x + t.m[6] * y + t.m[10] * z + t.m[14], 0.0, 1e-12);
    viewMatrix = viewBefore;
}

// A setup with a model, its scale, turn and material, and dropped pictures: saved, reset and
// loaded again it gives the same picture; loaded when a picture is gone, that texture is the
// start one and the file is named.
TEST_F(ContentDrop, ASetupKeepsTheModelAndTheDroppedPictures)
{
    const Image first = frame();
    const std::string cube = dir.Write("cube.obj", cubeObj());
    const std::string green = dir.Write("green.png", solidPng(8, 8, 0, 255, 0));
    const std::string blue = dir.Write("blue.png", solidPng(8, 8, 0, 0, 255));
    std::string err;
    dropAt(cube, 0, 0, err);
    setSceneModelScale(0.5);
    setSceneModelTurn(30.0);
    sceneObjects[modelObject].material.DiffuseColor.Set(1.0, 0.5, 0.25);
    dropAtWorld(green, 1.0, 3.0, -5.0, err);
    dropAtWorld(blue, -3.5, 1.1, 1.4, err);  // the front of Earth
    ASSERT_EQ(replacedPicture(earthTexture), blue) << err;
    const Image saved = frameAtSameTime();

    const std::string text = setupToJson(currentSetupState());
    const SetupParse parsed = parseSetupJson(text, dir.PathOf("s.json"));
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.state.model.file, cube);
    EXPECT_EQ(parsed.state.pictures[brickWallTexture], green);
    captureStdout([] { resetSetupToStart(); });
    EXPECT_FALSE(sceneModelLoaded());
    EXPECT_EQ(frameAtSameTime().countDifferences(first), 0);
    const std::string file = dir.Write("s.json", text);
    captureStdout([&] { EXPECT_TRUE(loadSetupFile(file)); });
    EXPECT_EQ(frameAtSameTime().countDifferences(saved), 0);

    // The blue picture gone: a message with its name, Earth's start texture, the rest kept.
    captureStdout([] { resetSetupToStart(); });
    std::filesystem::remove(blue);
    err = captureStderr([&] { captureStdout([&] { EXPECT_TRUE(loadSetupFile(file)); }); });
    EXPECT_NE(err.find(blue + ": the picture of the setup is not there; the start texture is used\n"),
              std::string::npos) << err;
    EXPECT_EQ(replacedPicture(earthTexture), "");
    EXPECT_EQ(replacedPicture(brickWallTexture), green);
    EXPECT_TRUE(sceneModelLoaded());
}
