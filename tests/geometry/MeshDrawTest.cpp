// Drawing on a real context: each draw operation draws exactly its own triangles (captured by
// transform feedback), counts and offsets taken after a lazy rebuild; and rendered meshes
// show one front-facing layer, nearer than the back-facing one, at every covered pixel.

#include "tests/geometry/GlProbe.h"
#include "tests/geometry/MeshTestShapes.h"
#include "tests/support/GlTestContext.h"

#include <cmath>
#include <functional>

namespace {

// SetUp empties the GL error queue, so an error found in TearDown was raised by the test itself
// and not left by an earlier one.
class GeometryDraw : public testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_GL_CONTEXT();
        takeGlErrors();
    }
    void TearDown() override { EXPECT_TRUE(takeGlErrors().empty()) << "GL errors left over"; }
};

using Corners = std::vector<std::array<float, 3>>;

// The corners of indices [first, first + count) of the mesh as FillBuffers writes it.
Corners expectedCorners(const GlGeomBase& shape, const Layout& layout, int first, int count)
{
    // The mesh is filled from the shape's present parameters on each call, so a call after a
    // resize gives the new mesh. Shared vertices are repeated once per index, which makes the
    // comparison sensitive to order and winding too.
    const FilledMesh m = fillIntoMemory(shape, layout);
    Corners out;
    for (int n = first; n < first + count; ++n) out.push_back(m.Position(m.indices[n]));
    return out;
}

TEST_F(GeometryDraw, WholeMeshDrawsDrawEveryTriangleOnceInOrder)
{
    struct Case {
        ShapeParams shape;
        bool textured;
        std::function<void(AnyShape&)> resize;
    };
    const Case cases[] = {
        {sphere(4, 4), true, [](AnyShape& s) { s.sphere()->SetResolution(7, 5); }},
        {sphere(10, 10), false, [](AnyShape& s) { s.sphere()->SetResolution(12, 3); }},
        {torus(4, 4, 0.75f), true, [](AnyShape& s) { s.torus()->SetResolution(5, 6, 0.3f); }},
        {torus(4, 4, 0.75f), false, [](AnyShape& s) { s.torus()->SetResolution(3, 8, 0.75f); }},
    };
    TriangleCapture capture(4096);
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.shape) + (c.textured ? " textured" : " untextured"));
        AnyShape shape(c.shape);
        const Layout layout = layoutFor(c.textured, c.textured);
        // Slots and layout follow the same flag because texturing changes the vertex numbering,
        // and expectedCorners has to fill the same mesh.
        shape.Base().BuildBuffers(0, c.textured ? 1 : -1, c.textured ? 2 : -1);
        EXPECT_EQ(capture.Capture([&] { shape.DrawAll(); }),
                  expectedCorners(shape.Base(), layout, 0, shape.Base().IndexCount()));
        // The rebuild is left to the next DrawAll, so Builds is read after the capture: one build
        // from BuildBuffers, one from the draw. In the first case the index count goes from 6 * 4
        // * 3 = 72 to 6 * 7 * 4 = 168, so a count taken before the rebuild would cut the mesh
        // short.
        c.resize(shape);
        const Corners afterResize = capture.Capture([&] { shape.DrawAll(); });
        EXPECT_EQ(shape.Builds(), 2);
        EXPECT_EQ(afterResize, expectedCorners(shape.Base(), layout, 0, shape.Base().IndexCount()));
        EXPECT_TRUE(takeGlErrors().empty());
    }
}

TEST_F(GeometryDraw, CylinderPartsDrawTheirOwnRanges)
{
    // After a resolution change DrawSide rebuilds first and takes the new count and offset;
    // the caps that follow do not rebuild again.
    TriangleCapture capture(4096);
    AnyShape shape(cylinder(4, 4, 4));
    GlGeomCylinder& cyl = *shape.cylinder();
    cyl.BuildBuffers(0, 1, 2);
    const Layout layout = layoutFor(true, true);
    // Each cap has 3 * 4 * (2 * 4 - 1) = 84 indices: one triangle per slice at the centre and two
    // for each further ring. The side has 6 * 4 * 4 = 96 and starts behind both caps at 168.
    EXPECT_EQ(capture.Capture([&] { cyl.DrawBottomCap(); }), expectedCorners(cyl, layout, 0, 84));
    EXPECT_EQ(capture.Capture([&] { cyl.DrawTopCap(); }), expectedCorners(cyl, layout, 84, 84));
    EXPECT_EQ(capture.Capture([&] { cyl.DrawSide(); }), expectedCorners(cyl, layout, 168, 96));

    cyl.SetResolution(6, 3, 2);  // caps 3 * 6 * 3 = 54 indices each, side 6 * 6 * 3 = 108
    // The side goes first because its offset depends on the new cap size: it moves from 168 to 2 *
    // 54 = 108, so a stale offset or count would show here.
    EXPECT_EQ(capture.Capture([&] { cyl.DrawSide(); }), expectedCorners(cyl, layout, 108, 108));
    EXPECT_EQ(shape.Builds(), 2);
    EXPECT_EQ(capture.Capture([&] { cyl.DrawBottomCap(); }), expectedCorners(cyl, layout, 0, 54));
    EXPECT_EQ(capture.Capture([&] { cyl.DrawTopCap(); }), expectedCorners(cyl, layout, 54, 54));
    EXPECT_EQ(shape.Builds(), 2);
}

// --- Rendered layers ------------------------------------------------------------------------

using Mat4f = std::array<float, 16>;  // column-major

Mat4f multiply(const Mat4f& a, const Mat4f& b)
{
    // Starts at zero because the loops add into it. Element (row, c) sits at 4 * c + row, and the
    // product applies b first, then a.
    Mat4f r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k) r[4 * c + row] += a[4 * k + row] * b[4 * c + k];
    return r;
}

// Orthographic view of the shape scaled by s, turned by ax about x after ay about y, seen
// from +z (nearer points get smaller depth).
Mat4f viewOf(float s, float ax, float ay)
{
    // With s = 0.8 a point at z = 0.9 gets clip z -0.72 and, in the default depth range, depth
    // 0.14. x and y keep their signs, so the winding on screen is unchanged.
    const Mat4f scaleFlip = {s, 0, 0, 0, 0, s, 0, 0, 0, 0, -s, 0, 0, 0, 0, 1};
    const Mat4f rx = {1, 0, 0, 0, 0, std::cos(ax), std::sin(ax), 0,
                      0, -std::sin(ax), std::cos(ax), 0, 0, 0, 0, 1};
    const Mat4f ry = {std::cos(ay), 0, -std::sin(ay), 0, 0, 1, 0, 0,
                      std::sin(ay), 0, std::cos(ay), 0, 0, 0, 0, 1};
    return multiply(scaleFlip, multiply(rx, ry));
}

struct LayerImage {
    std::vector<unsigned char> rgba;  // red: 64 per layer, green: depth of a single layer
};

// Counts layers by adding them up: with the test's program every fragment left after culling adds
// 0.25 to red, so a pixel reads 0 for no layer, 64 for one and about 128 for two. Green sums
// depths the same way and so is a depth only where red shows one layer. fb stays bound on return.
LayerImage renderLayers(AnyShape& shape, const Mat4f& view, GLenum culledFace, GLuint program,
                        TestFramebuffer& fb)
{
    fb.Bind();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // With the depth test on, a nearer fragment could keep a farther one from being counted.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(culledFace);
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "transform"), 1, GL_FALSE, view.data());
    shape.DrawAll();
    glUseProgram(0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    EXPECT_TRUE(takeGlErrors().empty()) << "drawing";
    return {fb.ReadRgba()};
}

TEST_F(GeometryDraw, CulledMeshesShowOneNearLayerEverywhere)
{
    struct Case {
        ShapeParams shape;
        Mat4f view;
        double expectedArea;  // in pixels, 0: not checked
    };
    const int size = 128;
    const double pi = 3.14159265358979;
    // The tori are viewed along their axis, since from the side a line of sight can cross the tube
    // twice and give two front layers. Areas use 64 pixels to a unit: the sphere's radius is 0.8 *
    // 64 = 51.2, the torus has 1.5 * 0.6 * 64 = 57.6 outside and 0.5 * 0.6 * 64 = 19.2 inside.
    const Case cases[] = {
        {sphere(32, 32), viewOf(0.8f, 0.5f, 0.3f), pi * 51.2 * 51.2},
        {sphere(4, 4), viewOf(0.8f, 0.4f, 0.2f), 0},
        {cylinder(16, 4, 3), viewOf(0.55f, 0.6f, 0.4f), 0},
        {cylinder(4, 4, 4), viewOf(0.55f, -0.7f, 0.2f), 0},
        // A torus seen from straight above: the upper half of the tube faces the viewer.
        {torus(24, 48, 0.5f), viewOf(0.6f, 1.5707964f, 0.0f),
         pi * (57.6 * 57.6 - 19.2 * 19.2)},
        {torus(4, 4, 0.75f), viewOf(0.5f, -1.5707964f, 0.3f), 0},
    };
    const GLuint program = buildProgram("#version 330 core\n"
                                        "layout(location = 0) in vec3 position;\n"
                                        "uniform mat4 transform;\n"
                                        "void main() { gl_Position = transform * vec4(position, 1.0); }\n",
                                        "#version 330 core\n"
                                        "out vec4 color;\n"
                                        "void main() { color = vec4(0.25, gl_FragCoord.z, 0.0, 1.0); }\n");
    ASSERT_NE(program, 0u);
    TestFramebuffer fb(size, size);
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.shape));
        for (bool textured : {false, true}) {
            AnyShape shape(c.shape);
            shape.Base().BuildBuffers(0, textured ? 1 : -1, textured ? 2 : -1);
            const LayerImage front = renderLayers(shape, c.view, GL_BACK, program, fb);
            const LayerImage back = renderLayers(shape, c.view, GL_FRONT, program, fb);

            int covered = 0, coverageMismatch = 0, badLayers = 0, fartherFront = 0, nearer = 0;
            for (int p = 0; p < size * size; ++p) {
                const int f = front.rgba[4 * p], b = back.rgba[4 * p];
                for (int layers : {f, b}) {
                    if (layers != 0 && std::abs(layers - 64) > 1) ++badLayers;
                }
                // A closed surface has a back face behind each front face, so both images should
                // cover the same pixels; the check below lets one percent differ.
                if ((f != 0) != (b != 0)) ++coverageMismatch;
                if (f == 0 || b == 0) continue;
                ++covered;
                const int fd = front.rgba[4 * p + 1], bd = back.rgba[4 * p + 1];
                // Depths are read in 8 bits, so one step farther may be mere rounding. Towards the
                // outline front and back meet and can round to the same step, which is why only 80
                // percent of the pixels must be strictly nearer.
                if (fd > bd + 1) ++fartherFront;
                if (fd < bd) ++nearer;
            }
            // An empty image would pass the zero counts below, so a minimum coverage is asked
            // first.
            EXPECT_GT(covered, 1000) << "textured " << textured;
            EXPECT_EQ(badLayers, 0) << "pixels with no or several layers where one belongs";
            EXPECT_LE(coverageMismatch, covered / 100) << "textured " << textured;
            EXPECT_EQ(fartherFront, 0) << "front faces behind back faces: winding inverted";
            EXPECT_GE(nearer, covered * 8 / 10) << "textured " << textured;
            if (c.expectedArea > 0) {
                EXPECT_NEAR(covered, c.expectedArea, c.expectedArea * 0.03) << "textured " << textured;
            }
        }
    }
    glDeleteProgram(program);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace
