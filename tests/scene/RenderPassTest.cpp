// What one frame draws: every draw call with its program, vertex array, texture, material,
// model-view matrix, count and offset, at the start and after resolution and hide changes.
#include <gtest/gtest.h>

#include <cmath>

#include "app/ViewProjection.h"
#include "render/SharedState.h"
#include "scene/FloorAndWall.h"
#include "scene/SceneLights.h"
#include "scene/SceneObjects.h"
#include "scene/SceneSetup.h"
#include "scene/Textures.h"
#include "tests/scene/DrawRecorder.h"
#include "tests/scene/SceneFixture.h"
#include "variants/ProgramVariants.h"

namespace {

// Builds by hand the ordered list of draws a frame should issue and compares it, entry by entry,
// with what a DrawRecorder saw. The recorder has to exist before frame() runs. The wanted list is
// built after the frame, because it reads the view matrix, GL object names, materials and light
// switches as they stand at that moment. Key presses before the frame set the resolution, hiding
// and lights under test.
struct Expected {
    const char* what;
    GLenum mode;
    GLsizei count;
    // In bytes from the start of the index buffer, not in indices.
    std::uintptr_t offset;
    GLuint program;     // the scene's program: it draws with that program's lighting variant
    GLuint vertexArray;
    GLuint texture;   // 0: not checked (the markers bind none of their own)
    int applyTexture;
    Mat4 modelview;
    // Rows are emissive, ambient, diffuse, specular, exponent and flag, matching vertex attributes
    // 3 to 8.
    float material[6][4];
};

void fillMaterial(float out[6][4], const phMaterialData& m)
{
    const Vec3* colours[4] = {&m.EmissiveColor, &m.AmbientColor, &m.DiffuseColor, &m.SpecularColor};
    for (int a = 0; a < 4; a++) {
        out[a][0] = static_cast<float>(colours[a]->x);
        out[a][1] = static_cast<float>(colours[a]->y);
        out[a][2] = static_cast<float>(colours[a]->z);
        out[a][3] = 1.0f;
    }
    // A generic attribute set from a single value reads back as (value, 0, 0, 1), since GL fills
    // in the other components; the colours get their fourth component 1 the same way.
    const float exponent[4] = {m.SpecularExponent, 0, 0, 1};
    const float flag[4] = {m.MaterialFlag ? 1.0f : 0.0f, 0, 0, 1};
    for (int k = 0; k < 4; k++) {
        out[4][k] = exponent[k];
        out[5][k] = flag[k];
    }
}

// Works on a copy, so the shared view matrix stays as the frame left it for the entries built
// next.
Mat4 translated(double x, double y, double z)
{
    Mat4 m = viewMatrix;
    m.Translate(x, y, z);
    return m;
}

Expected marker(int i)
{
    // The count is the sphere formula 6 * n * (n - 1) at a fixed n of 10, 540 indices, so markers
    // don't follow the mesh resolution.
    Expected e{"marker", GL_TRIANGLES, 6 * 10 * 9, 0, procTextureProgram, markerSphere.GetVao(), 0, 0,
               translated(sceneLightTable[i].worldPosition.x, sceneLightTable[i].worldPosition.y, sceneLightTable[i].worldPosition.z),
               {}};
    e.modelview.Scale(0.2);
    phMaterialData glow;
    // The marker glows in its light's diffuse colour; the other material fields keep their
    // defaults.
    glow.EmissiveColor = sceneLights[i].DiffuseColor;
    fillMaterial(e.material, glow);
    return e;
}

// The whole frame at resolution n: markers, floor, wall, ripple strips, spheres, cylinder.
std::vector<Expected> expectedFrame(int n, bool hidden)
{
    std::vector<Expected> list;
    // A light that is switched off leaves no gap: the entries after it move up.
    for (int i = 0; i < sceneLightCount(); i++)
        if (sceneLightTable[i].hasMarker && sceneLights[i].IsEnabled) list.push_back(marker(i));
    // Floor and wall use the bare view matrix, as their vertices are already in world coordinates.
    Expected floor{"floor", GL_TRIANGLE_STRIP, 4, 0, procTextureProgram, sceneVaos[floorSlot], textureIds[marbleTexture], 1,
                   viewMatrix, {}};
    fillMaterial(floor.material, floorMaterial);
    list.push_back(floor);
    Expected wall{"wall", GL_TRIANGLE_STRIP, 4, 0, phongProgram, sceneVaos[wallSlot], textureIds[brickWallTexture], 1,
                  viewMatrix, {}};
    fillMaterial(wall.material, wallMaterial);
    list.push_back(wall);
    if (hidden) return list;

    // Starting from the wall's entry carries over its program, strip mode and material, which the
    // spheres and cylinder then inherit in turn.
    Expected ripple = wall;
    ripple.what = "ripple strip";
    ripple.vertexArray = sceneVaos[rippleSlot];
    ripple.texture = textureIds[kalachakraTexture];
    ripple.modelview = translated(0, 0.4, -2.5);
    ripple.modelview.Scale(0.16, 1.6, 0.16);
    ripple.count = 2 * n + 1;
    for (int i = 0; i < n; i++) {
        // Strips lie end to end with four-byte indices: at n = 4 each has 9, so strip 2 starts at
        // byte 2 * 9 * 4 = 72.
        ripple.offset = static_cast<std::uintptr_t>(i) * (2 * n + 1) * 4;
        list.push_back(ripple);
    }

    Expected sphere = wall;  // lit with the material the ripple surface left current
    sphere.what = "sphere";
    sphere.mode = GL_TRIANGLES;
    sphere.vertexArray = sphereMesh.GetVao();
    sphere.count = 6 * n * (n - 1);
    sphere.texture = textureIds[earthTexture];
    sphere.modelview = translated(-3.5, 1.1, 0.4);
    list.push_back(sphere);
    sphere.texture = textureIds[jupiterTexture];
    sphere.modelview = translated(3.5, 1.1, 0.4);
    list.push_back(sphere);

    Expected cylinder = sphere;
    cylinder.what = "cylinder side";
    cylinder.vertexArray = cylinderMesh.GetVao();
    cylinder.modelview = translated(0, 1.1, 1.0);
    // A quarter turn about z stands the mesh's x axis upright.
    cylinder.modelview.Rotate(1.5707963267948966, 0, 0, 1);
    const int capCount = 3 * n * (2 * n - 1);
    cylinder.count = 6 * n * n;
    // The index buffer holds bottom cap, top cap, then side, though the side is drawn first. At n
    // = 4 a cap has 84 indices, 336 bytes, so the side starts at byte 672.
    cylinder.offset = static_cast<std::uintptr_t>(4 * capCount) * 2;
    cylinder.texture = textureIds[roughWoodTexture];
    list.push_back(cylinder);
    cylinder.what = "bottom cap";
    cylinder.count = capCount;
    cylinder.offset = 0;
    cylinder.texture = textureIds[greenStarTexture];
    list.push_back(cylinder);
    cylinder.what = "top cap";
    // Only the offset changes; the count and texture stay those of the bottom cap.
    cylinder.offset = static_cast<std::uintptr_t>(4 * capCount);
    list.push_back(cylinder);
    return list;
}

void expectDraws(const std::vector<DrawRecord>& actual, const std::vector<Expected>& expected)
{
    // Stops the loop from indexing past the shorter list. It leaves only this helper, so the
    // calling test goes on and needs its own size check before it indexes draws.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t k = 0; k < expected.size(); k++) {
        const DrawRecord& a = actual[k];
        const Expected& e = expected[k];
        SCOPED_TRACE(testing::Message() << "draw " << k << " (" << e.what << ")");
        EXPECT_EQ(a.mode, e.mode);
        EXPECT_EQ(a.count, e.count);
        EXPECT_EQ(a.type, static_cast<GLenum>(GL_UNSIGNED_INT));
        EXPECT_EQ(a.offset, e.offset);
        // The variant is looked up now, after the frame, so the lighting must not change between
        // drawing and this check.
        EXPECT_EQ(a.program, static_cast<GLint>(programVariantFor(e.program)));
        // Without this, a lookup that handed back the general program itself would pass the check
        // above.
        EXPECT_NE(a.program, static_cast<GLint>(e.program)) << "drawn with the general program";
        EXPECT_EQ(a.vertexArray, static_cast<GLint>(e.vertexArray));
        if (e.texture != 0) {
            EXPECT_EQ(a.texture, static_cast<GLint>(e.texture));
        }
        EXPECT_EQ(a.applyTexture, e.applyTexture);
        // Both sides are compared as floats without tolerance, so the wanted matrix is rounded
        // from double first.
        float mv[16];
        e.modelview.ToFloatArray(mv);
        for (int i = 0; i < 16; i++) EXPECT_EQ(a.modelview[i], mv[i]) << "modelview entry " << i;
        for (int m = 0; m < 6; m++)
            for (int c = 0; c < 4; c++)
                EXPECT_EQ(a.material[m][c], e.material[m][c]) << "attribute " << 3 + m << "[" << c << "]";
    }
}

class RenderPass : public SceneTest {};

TEST_F(RenderPass, FirstFrameDrawsEveryObjectAsSetUp)
{
    DrawRecorder recorder;
    frame();
    expectDraws(recorder.Draws(), expectedFrame(4, false));
    // The markers, then the floor, the wall, 4 ripple strips, 2 spheres and the cylinder's 3
    // parts. The floor and the wall share the quad indices; the ripple surface has its own.
    const size_t m = shownMarkers();
    ASSERT_EQ(recorder.Draws().size(), m + 11u);
    // The element buffer is not part of Expected, so it is checked here.
    EXPECT_EQ(recorder.Draws()[m].elementBuffer, static_cast<GLint>(quadEbo));
    EXPECT_EQ(recorder.Draws()[m + 1].elementBuffer, static_cast<GLint>(quadEbo));
    EXPECT_EQ(recorder.Draws()[m + 2].elementBuffer, static_cast<GLint>(rippleEbo));

    // State left for the next frame.
    GLint program = 0, vertexArray = -1, texture = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    EXPECT_EQ(program, static_cast<GLint>(programVariantFor(phongProgram)));
    // The query variable starts at -1, so a query that wrote nothing can't pass for the wanted 0.
    EXPECT_EQ(vertexArray, 0);
    EXPECT_EQ(texture, static_cast<GLint>(textureIds[greenStarTexture]));
}

// Lowest resolution: cylinder side 54 indices from byte 360, caps 45 each, the top one from
// byte 180; spheres 36; three ripple strips of 7.
TEST_F(RenderPass, LowestResolutionCountsAndOffsets)
{
    press(GLFW_KEY_M);
    ASSERT_EQ(meshResolution, 3);
    DrawRecorder recorder;
    frame();
    expectDraws(recorder.Draws(), expectedFrame(3, false));
    const size_t m = shownMarkers();
    ASSERT_EQ(recorder.Draws().size(), m + 2u + 3u + 2u + 3u);
    // Floor and wall are m and m + 1, the strips m + 2 to m + 4, the spheres m + 5 and m + 6,
    // which puts the side at m + 7 and the top cap at m + 9. Literal numbers check the formulas in
    // expectedFrame independently.
    EXPECT_EQ(recorder.Draws()[m + 7].count, 54);
    EXPECT_EQ(recorder.Draws()[m + 7].offset, 360u);
    EXPECT_EQ(recorder.Draws()[m + 9].offset, 180u);
}

TEST_F(RenderPass, HiddenObjectsAreNeitherDrawnNorRebuilt)
{
    press(GLFW_KEY_Q);
    press(GLFW_KEY_M, GLFW_MOD_SHIFT);
    ASSERT_EQ(meshResolution, 5);
    {
        // The block ends this recorder before the second one below is made.
        DrawRecorder recorder;
        frame();
        expectDraws(recorder.Draws(), expectedFrame(5, true));
    }
    // Has to come before the objects are shown again, since the next frame brings both meshes up
    // to date.
    EXPECT_FALSE(sphereMesh.IsUpToDate());
    EXPECT_FALSE(cylinderMesh.IsUpToDate());
    // The ripple surface is rebuilt at once, hidden or not.
    GLint vertexBytes = 0, indexBytes = 0;
    glBindBuffer(GL_ARRAY_BUFFER, sceneVbos[rippleSlot]);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &vertexBytes);
    // The element buffer binding belongs to the vertex array, so the strips' array must be bound
    // to read the right buffer's size.
    glBindVertexArray(sceneVaos[rippleSlot]);
    glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &indexBytes);
    glBindVertexArray(0);
    // At resolution 5 that is 26 vertices of 32 bytes, and below it 5 strips of 11 four-byte
    // indices, 220 bytes.
    EXPECT_EQ(vertexBytes, 26 * 32);
    EXPECT_EQ(indexBytes, 5 * 11 * 4);

    press(GLFW_KEY_Q);
    DrawRecorder recorder;
    frame();
    EXPECT_TRUE(sphereMesh.IsUpToDate());
    EXPECT_TRUE(cylinderMesh.IsUpToDate());
    expectDraws(recorder.Draws(), expectedFrame(5, false));
}

// meshResolution changed without a rebuild: the strips drawn are those in the index buffer
// (4 strips of 9), never 7 strips of 15 read past its end.
TEST_F(RenderPass, RippleDrawFollowsTheUploadedMesh)
{
    // Set directly, not by key M, which would rebuild the ripple surface as well. The buffer still
    // holds 4 * 9 * 4 = 144 bytes, while 7 strips of 15 would need 420.
    meshResolution = 7;
    DrawRecorder recorder;
    frame();
    std::vector<DrawRecord> strips;
    for (const DrawRecord& d : recorder.Draws())
        if (d.vertexArray == static_cast<GLint>(sceneVaos[rippleSlot])) strips.push_back(d);
    ASSERT_EQ(strips.size(), 4u);
    for (size_t i = 0; i < strips.size(); i++) {
        EXPECT_EQ(strips[i].count, 9) << "strip " << i;
        EXPECT_EQ(strips[i].offset, i * 9 * 4) << "strip " << i;
    }
}

TEST_F(RenderPass, DisabledLightsLoseOnlyTheirMarkerDraws)
{
    // Counted before the keys switch lights 1 and 3 off, so that the loss of two shows below.
    const size_t markers = shownMarkers();
    press(GLFW_KEY_1);
    press(GLFW_KEY_3);
    DrawRecorder recorder;
    frame();
    expectDraws(recorder.Draws(), expectedFrame(4, false));
    ASSERT_EQ(recorder.Draws().size(), markers - 2 + 11u);
    // The first marker is now light 2's, in its diffuse colour.
    EXPECT_EQ(recorder.Draws()[0].material[0][0], static_cast<float>(sceneLights[1].DiffuseColor.x));
}

}  // namespace
