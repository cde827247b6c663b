// Tests of the view matrix, the projection and framebuffer resizes.
#include "app/ViewProjection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "render/SharedState.h"
#include "scene/SceneSetup.h"
#include "tests/app/UniformProgram.h"
#include "tests/support/GlTestContext.h"

namespace {

// Checks the camera matrices and their upload by setting the shared size, angles and distance,
// calling one update function and reading back viewMatrix, projMatrix or GL state.
// applyFramebufferSize sets the viewport, stores the size and rebuilds the projection;
// updateProjection works from the stored size and also uploads to the two program handles.
// Comparisons are exact except where sines and cosines enter, so even a reordered multiplication
// in the projection can fail a test. The view tests need no GL context, the others do.
void expectNear(const Vec3& v, double x, double y, double z, double tolerance, const char* what)
{
    EXPECT_NEAR(v.x, x, tolerance) << what;
    EXPECT_NEAR(v.y, y, tolerance) << what;
    EXPECT_NEAR(v.z, z, tolerance) << what;
}

}  // namespace

TEST(UpdateViewMatrix, ZeroAnglesAndDistanceGiveThePureTranslation)
{
    viewAzimuth = 0.0;
    viewElevation = 0.0;
    viewDistance = 0.0;
    updateViewMatrix();
    for (int k = 0; k < 16; ++k) {
        // Entries are stored by column: 13 and 14 are the y and z translation, and multiples of 5
        // form the diagonal.
        const double expected = k == 13 ? -3.5 : k == 14 ? -29.0 : (k % 5 == 0 ? 1.0 : 0.0);
        EXPECT_EQ(viewMatrix[k], expected) << "entry " << k;
    }
}

// The eye sits at (D sin(az) cos(el), 3.5 + D sin(el), D cos(az) cos(el)) and looks at the
// pivot (0, 3.5, 0) with world +y up, D = 29 + distance: the initial view puts it above the
// pivot on the +z side, and more azimuth moves it towards +x.
TEST(UpdateViewMatrix, PutsTheEyeOnItsOrbitAroundThePivot)
{
    // The last view stops 0.05 radians short of straight overhead, where a wrong up vector would
    // show most, and its negative distance shrinks the radius to 14.
    const struct {
        double azimuth, elevation, distance;
    } views[] = {{0.0, 0.25, 0.0}, {0.7, -0.3, 10.0}, {-2.5, 1.5207963267948965, -15.0}};
    for (const auto& v : views) {
        viewAzimuth = v.azimuth;
        viewElevation = v.elevation;
        viewDistance = v.distance;
        updateViewMatrix();
        const double d = 29.0 + v.distance;
        const Vec3 eye(d * std::sin(v.azimuth) * std::cos(v.elevation),
                       3.5 + d * std::sin(v.elevation),
                       d * std::cos(v.azimuth) * std::cos(v.elevation));
        expectNear(viewMatrix.TransformPoint(eye), 0.0, 0.0, 0.0, 1e-12, "eye");
        // The pivot must lie straight ahead, on the negative z axis at the orbit radius: (0, 0,
        // -39) for the second view.
        expectNear(viewMatrix.TransformPoint(Vec3(0.0, 3.5, 0.0)), 0.0, 0.0, -d, 1e-12, "pivot");
        // No roll: world up stays in the eye's y-z plane, pointing up.
        const Vec3 up = viewMatrix.TransformDirection(Vec3(0.0, 1.0, 0.0));
        EXPECT_NEAR(up.x, 0.0, 1e-15);
        // The y part of up is the cosine of the elevation: small, about 0.05, in the steepest
        // view, but still positive.
        EXPECT_GT(up.y, 0.0);
    }
}

// The e fields are the projMatrix entries of the same index. At distance 0, near is 20 and far is
// 38, so e10 = -(38 + 20) / 18 = -3.22 and e14 = -2 * 38 * 20 / 18 = -84.44.
struct ProjectionCase {
    int width, height;
    double distance;
    double e0, e5, e10, e14;
};

// Each quotient is a product with a reciprocal: 40 * (1/12) is one ulp below 40/12, and
// 58 * (1/-18) one ulp above -29/9.
const ProjectionCase projectionCases[] = {
    {800, 600, 0.0, 2.5, 3.333333333333333, -3.222222222222222, -84.44444444444444},
    {1600, 600, 0.0, 1.25, 3.333333333333333, -3.222222222222222, -84.44444444444444},
    {600, 800, 0.0, 2.5, 1.875, -3.222222222222222, -84.44444444444444},
    {800, 600, -15.0, 2.5, 3.333333333333333, -1.5555555555555554, -12.777777777777777},
    {800, 600, 50.0, 2.5, 3.333333333333333, -8.777777777777777, -684.4444444444445},
};

void expectFrustum(const ProjectionCase& c)
{
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) +
                             " distance " + std::to_string(c.distance);
    for (int k = 0; k < 16; ++k) {
        double expected = 0.0;  // entries 8 and 9 too: the frustum is symmetric
        if (k == 0) expected = c.e0;
        if (k == 5) expected = c.e5;
        if (k == 10) expected = c.e10;
        if (k == 11) expected = -1.0;
        if (k == 14) expected = c.e14;
        EXPECT_EQ(projMatrix[k], expected) << what << ", entry " << k;
    }
}

TEST(UpdateProjection, BuildsTheFrustumForSizeAndDistance)
{
    REQUIRE_GL_CONTEXT();
    // Guards the table itself: if this literal parsed to the same double as 40 / 12, the cases
    // could not tell a division from a product with a reciprocal.
    EXPECT_NE(3.333333333333333, 40.0 / 12.0);
    // The view never shrinks below 16 x 12 at the near plane. A wide 1600 x 600 doubles the
    // half-width to 16, giving 40 / 32 = 1.25; a tall 600 x 800 raises the half-height to 10.67,
    // giving 1.875.
    for (const auto& c : projectionCases) {
        windowWidth = c.width;
        windowHeight = c.height;
        viewDistance = c.distance;
        updateProjection();
        expectFrustum(c);
    }
}

TEST(ApplyFramebufferSize, ZeroSizeKeepsAViewportOfZeroAndAStoredSizeOfOne)
{
    REQUIRE_GL_CONTEXT();
    viewDistance = 0.0;
    // The viewport takes the real size, zero included, while the stored size is raised to 1 so
    // that the aspect ratio never divides by zero.
    const std::string out = captureStdout([] { applyFramebufferSize(0, 0); });
    GLint viewport[4] = {-1, -1, -1, -1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], 0);
    EXPECT_EQ(viewport[3], 0);
    EXPECT_EQ(windowWidth, 1);
    EXPECT_EQ(windowHeight, 1);
    // Ratio 0.75: half-extents 8 and 8.
    expectFrustum({1, 1, 0.0, 2.5, 2.5, -3.222222222222222, -84.44444444444444});
    EXPECT_EQ(out, "");

    // Each dimension is raised on its own: the width of 1600 survives next to a height of 0.
    captureStdout([] { applyFramebufferSize(1600, 0); });
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1600);
    EXPECT_EQ(viewport[3], 0);
    EXPECT_EQ(windowWidth, 1600);
    EXPECT_EQ(windowHeight, 1);
}

TEST(UpdateProjection, UploadsToBothProgramsAndSkipsHandlesThatAreNoProgram)
{
    REQUIRE_GL_CONTEXT();
    const GLuint first = buildUniformProgram();
    const GLuint second = buildUniformProgram();
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    // Drains errors left over from building, so that the later check sees only what
    // updateProjection causes.
    takeGlErrors();

    windowWidth = 1600;
    windowHeight = 600;
    viewDistance = 50.0;
    phongProgram = first;
    procTextureProgram = second;
    std::string out = captureStdout([] { updateProjection(); });
    EXPECT_EQ(out, "");
    float expected[16], uploaded[16];
    // ToFloatArray narrows the doubles just as the upload does, which allows an exact comparison.
    projMatrix.ToFloatArray(expected);
    for (GLuint program : {first, second}) {
        readMatrixUniform(program, "projectionMatrix", uploaded);
        for (int k = 0; k < 16; ++k) EXPECT_EQ(uploaded[k], expected[k]) << program << " " << k;
    }
    // The Phong program is served first, so the procedural-texture program is the one left
    // current.
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), second);

    // A failed link leaves handle 0; a stale number is no program either. Neither is touched.
    viewDistance = -15.0;
    phongProgram = 0;
    procTextureProgram = 4242;
    out = captureStdout([] { updateProjection(); });
    EXPECT_EQ(out, "");
    EXPECT_TRUE(takeGlErrors().empty());
    // Uniform values live in the program object. Entry 10 is about -8.78 at distance 50 and -1.56
    // at -15, so a stray upload would show.
    readMatrixUniform(first, "projectionMatrix", uploaded);
    EXPECT_EQ(uploaded[10], expected[10]);  // still the upload made at distance 50

    // With only the Phong handle valid, its upload must still happen; first, now in neither slot,
    // must keep its old values.
    phongProgram = second;
    procTextureProgram = 0;
    captureStdout([] { updateProjection(); });
    projMatrix.ToFloatArray(expected);
    readMatrixUniform(second, "projectionMatrix", uploaded);
    EXPECT_EQ(uploaded[10], expected[10]);
    readMatrixUniform(first, "projectionMatrix", uploaded);
    EXPECT_NE(uploaded[10], expected[10]);

    // The handles are shared globals, so they are cleared before their programs go. Unbinding
    // comes first because GL postpones deleting a program that is current.
    phongProgram = procTextureProgram = 0;
    glUseProgram(0);
    glDeleteProgram(first);
    glDeleteProgram(second);
}
