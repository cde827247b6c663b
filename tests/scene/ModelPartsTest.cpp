// The model's parts in the picture: each material drawn with its own colours and picture, and
// two-sided lighting of the model, so that the inside of an open box is lit.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/ViewProjection.h"
#include "scene/ModelParts.h"
#include "scene/ObjectPictures.h"
#include "scene/SceneLights.h"
#include "scene/SceneEdits.h"
#include "scene/SceneModel.h"
#include "scene/SceneObjects.h"
#include "scene/SceneSetup.h"
#include "tests/content/ContentFixture.h"
#include "tests/scene/SceneFixture.h"
#include "tests/shaders/TempDir.h"
#include "render/ChangeCount.h"
#include "render/ViewMatrix.h"
#include "scene/PixelProbe.h"

namespace {

// The cube of cubeObj (placed: x and z from -1.5 to 1.5, y from 0 to 3) with its front face
// (z = 1.5 placed) split into four quads of four materials; the other faces have a fifth.
const char* fourColourBox =
    "mtllib box.mtl\n"
    "v -1 0 -1\nv 1 0 -1\nv 1 2 -1\nv -1 2 -1\nv -1 0 1\nv 1 0 1\nv 1 2 1\nv -1 2 1\n"
    "v 0 0 1\nv 1 1 1\nv 0 2 1\nv -1 1 1\nv 0 1 1\n"
    "vn 0 0 1\nvn 0 0 -1\nvn 1 0 0\nvn -1 0 0\nvn 0 1 0\nvn 0 -1 0\n"
    "usemtl red\nf 5//1 9//1 13//1 12//1\n"
    "usemtl green\nf 9//1 6//1 10//1 13//1\n"
    "usemtl blue\nf 12//1 13//1 11//1 8//1\n"
    "usemtl pictured\nf 13//1 10//1 7//1 11//1\n"
    "usemtl grey\nf 2//2 1//2 4//2 3//2\nf 6//3 2//3 3//3 7//3\nf 1//4 5//4 8//4 4//4\n"
    "f 8//5 7//5 3//5 4//5\nf 1//6 2//6 6//6 5//6\n";
// Ambient and diffuse of one primary colour and no highlight: whatever the lights' colours,
// the channels a colour lacks stay exactly 0. "pictured" is white with a yellow picture.
const char* fourColourMtl =
    "newmtl red\nKa 1 0 0\nKd 1 0 0\nKs 0 0 0\n"
    "newmtl green\nKa 0 1 0\nKd 0 1 0\nKs 0 0 0\n"
    "newmtl blue\nKa 0 0 1\nKd 0 0 1\nKs 0 0 0\n"
    "newmtl pictured\nKa 1 1 1\nKd 1 1 1\nKs 0 0 0\nmap_Kd yellow.png\n"
    "newmtl grey\nKd 0.5 0.5 0.5\n";

// An open box: the cube without its top and its front, wound counter-clockwise seen from
// outside, normals outwards. From the start view its inside is seen: back faces.
const char* openBox =
    "mtllib open.mtl\nusemtl inside\n"
    "v -1 0 -1\nv 1 0 -1\nv 1 2 -1\nv -1 2 -1\nv -1 0 1\nv 1 0 1\nv 1 2 1\nv -1 2 1\n"
    "vn 0 0 -1\nvn 1 0 0\nvn -1 0 0\nvn 0 -1 0\n"
    "f 2//1 1//1 4//1 3//1\nf 6//2 2//2 3//2 7//2\nf 1//3 5//3 8//3 4//3\nf 1//4 2//4 6//4 5//4\n";
// White in diffuse light only: no ambient, emissive or highlight, so an unlit side is black.
const char* openMtl = "newmtl inside\nKa 0 0 0\nKd 1 1 1\nKs 0 0 0\nKe 0 0 0\n";

class ModelParts : public SceneTest {
protected:
    void load(const char* obj, const char* mtlName, const char* mtl)
    {
        dir.Write(mtlName, mtl);
        const std::string path = dir.Write("model.obj", obj);
        captureStdout([&] { ASSERT_TRUE(loadSceneModel(path)); });
        press(GLFW_KEY_Q);  // the demo's objects hidden: the model alone in the room
    }
    Rgb pixelAt(double x, double y, double z)
    {
        const WindowPoint p = projectToWindow(view(), x, y, z);
        return frameAtSameTime().at(p.column(), p.rowFromBottom());
    }
    TempDir dir;
};

// Each quarter of the front face in its own colour: the channels its colour lacks exactly 0,
// the others above 60 (well clear of black); the picture multiplies the white material.
TEST_F(ModelParts, AFourColourBoxShowsItsFourColours)
{
    dir.Write("yellow.png", solidPng(4, 4, 255, 255, 0));
    load(fourColourBox, "box.mtl", fourColourMtl);
    ASSERT_EQ(sceneModelParts().size(), 5u);
    const struct {
        const char* name;
        double x, y;
        bool r, g, b;
    } quarters[] = {
        {"red", -0.75, 0.75, true, false, false},
        {"green", 0.75, 0.75, false, true, false},
        {"blue", -0.75, 2.25, false, false, true},
        {"pictured", 0.75, 2.25, true, true, false},
    };
    for (const auto& q : quarters) {
        const Rgb c = pixelAt(q.x, q.y, 1.5);
        SCOPED_TRACE(std::string(q.name) + " " + describe(c));
        const int channels[3] = {c.r, c.g, c.b};
        const bool lit[3] = {q.r, q.g, q.b};
        for (int k = 0; k < 3; ++k) {
            if (lit[k]) EXPECT_GT(channels[k], 60) << "channel " << k;
            else EXPECT_EQ(channels[k], 0) << "channel " << k;
        }
    }

    // The inspector names each quarter's material and computes it as drawn.
    for (const auto& q : quarters) {
        const WindowPoint at = projectToWindow(view(), q.x, q.y, 1.5);
        frameAtSameTime();
        const PixelInspection p =
            inspectPixel(projMatrix, at.column(), at.rowFromBottom(), width, height, at.column(), 0);
        EXPECT_EQ(p.name, std::string("Model: ") + q.name);
        EXPECT_EQ(p.material.DiffuseColor.x, q.r ? 1.0 : 0.0) << q.name;
        EXPECT_EQ(p.material.DiffuseColor.y, q.g ? 1.0 : 0.0) << q.name;
        EXPECT_LE(p.difference, inspectTolerance) << q.name;
    }

    // A picture chosen for the model covers every material: red times green is black.
    const std::string green = dir.Write("green.png", solidPng(4, 4, 0, 255, 0));
    ASSERT_TRUE(setObjectPicture(modelObject, green));
    const Rgb red = pixelAt(-0.75, 0.75, 1.5), pictured = pixelAt(0.75, 2.25, 1.5);
    EXPECT_EQ(red.r + red.g + red.b, 0) << describe(red);
    EXPECT_EQ(pictured.r, 0) << describe(pictured);
    EXPECT_GT(pictured.g, 60) << describe(pictured);
    // Back to each material's own picture.
    restoreStartPicture(modelTexture);
    EXPECT_GT(pixelAt(0.75, 2.25, 1.5).r, 60);
}

// Seen from inside, the box's back wall is a back face: lit with its normal turned towards
// the viewer it shows the lights above the room; without two-sided lighting its normal points
// away from them and it is black (no ambient or emissive term). A light behind the wall (on
// the side its own normal, -z, faces) would light that side even so: such lights of the table
// are switched off for the second picture.
TEST_F(ModelParts, TheInsideOfAnOpenBoxIsLit)
{
    load(openBox, "open.mtl", openMtl);
    ASSERT_EQ(sceneModelParts().size(), 1u);
    EXPECT_TRUE(sceneModelPartMaterial(0).MaterialFlag);
    const Rgb lit = pixelAt(0.0, 2.0, -1.5);
    EXPECT_GT(lit.r, 40) << describe(lit);
    EXPECT_GT(lit.g, 40) << describe(lit);
    EXPECT_GT(lit.b, 40) << describe(lit);
    sceneModelPartMaterial(0).MaterialFlag = false;
    for (int i = 0; i < sceneLightCount(); i++) {
        const SceneLight& l = sceneLightTable[i];
        const bool behind = l.kind == LightKind::Directional ? l.worldDirection.z > 0.0 : l.worldPosition.z < -1.5;
        if (behind) sceneLights[i].IsEnabled = false;
    }
    updateLights();
    const Rgb unlit = pixelAt(0.0, 2.0, -1.5);
    EXPECT_EQ(unlit.r + unlit.g + unlit.b, 0) << describe(unlit);
}

}  // namespace

// The pictures are decoded apart from the upload, as the thread that reads a model does: once
// decoded, the parts need no file (one removed before the upload is still the texture), and a
// refused picture that two parts share is said once.
TEST_F(ModelParts, DecodedPicturesNeedNoFileAtTheShow)
{
    dir.Write("yellow.png", solidPng(4, 4, 255, 255, 0));
    dir.Write("broken.png", "not a picture");
    dir.Write("three.mtl", "newmtl pictured\nmap_Kd yellow.png\nnewmtl broken\nmap_Kd broken.png\n"
                           "newmtl alsoBroken\nmap_Kd broken.png\n");
    const std::string path = dir.Write("three.obj", "mtllib three.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\n"
                                                    "usemtl pictured\nf 1 2 3\nusemtl broken\nf 1 3 2\n"
                                                    "usemtl alsoBroken\nf 2 1 3\n");
    const LoadedModel model = loadModel(path);
    ASSERT_TRUE(model.ok) << model.message;
    std::vector<TexturePicture> pictures;
    const std::string printed = captureStderr([&] { pictures = decodeModelPartPictures(model.parts, path, 4096); });
    EXPECT_EQ(printed, "Unable to read picture " + dir.PathOf("broken.png") +
                           ": not a PNG or JPEG file (a BMP file is read when its name ends in .bmp).\n");
    std::remove(dir.PathOf("yellow.png").c_str());
    EXPECT_EQ(captureStderr([&] { setSceneModelParts(model.parts, path, &pictures); }), "");
    ASSERT_EQ(sceneModelParts().size(), 3u);
    EXPECT_EQ(sceneModelParts()[0].picture, dir.PathOf("yellow.png"));
    EXPECT_EQ(sceneModelParts()[1].picture, "");
    EXPECT_EQ(sceneModelParts()[1].texture, sceneModelParts()[2].texture);  // the white pixel
    EXPECT_NE(sceneModelParts()[0].texture, sceneModelParts()[1].texture);
    releaseSceneModelParts();
}

// "copy to all" of one of the model's materials gives every material of the model its values;
// that of an object gives them to the demo's objects and to every material of the model.
TEST_F(ModelParts, CopyToAllReachesEveryMaterialOfTheModel)
{
    dir.Write("yellow.png", solidPng(4, 4, 255, 255, 0));
    load(fourColourBox, "box.mtl", fourColourMtl);
    ASSERT_EQ(sceneModelParts().size(), 5u);
    const auto same = [](const phMaterialData& a, const phMaterialData& b) {
        return a.DiffuseColor.x == b.DiffuseColor.x && a.DiffuseColor.y == b.DiffuseColor.y &&
               a.DiffuseColor.z == b.DiffuseColor.z && a.AmbientColor.x == b.AmbientColor.x &&
               a.SpecularExponent == b.SpecularExponent && a.MaterialFlag == b.MaterialFlag;
    };
    const phMaterialData green = sceneModelPartMaterial(1);
    ASSERT_EQ(green.DiffuseColor.y, 1.0);
    const unsigned long changes = sceneChangeCount();
    editCopyModelMaterialToAll(1);
    EXPECT_GT(sceneChangeCount(), changes);
    editCopyModelMaterialToAll(5);  // no such material: nothing
    for (size_t p = 0; p < 5; ++p) EXPECT_TRUE(same(sceneModelPartMaterial(p), green)) << p;
    EXPECT_FALSE(same(sceneObjects[earthObject].material, green));

    const phMaterialData earth = sceneObjects[earthObject].material;
    editCopyMaterialToAll(earthObject);
    for (size_t p = 0; p < 5; ++p) EXPECT_TRUE(same(sceneModelPartMaterial(p), earth)) << p;
    for (int o = 0; o < sceneObjectCount; ++o) EXPECT_TRUE(same(sceneObjects[o].material, earth)) << o;
}
