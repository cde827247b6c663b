// The limits the lighting panel puts on typed values: one table per kind of value.
#include "scene/PanelClamp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Runs the panel's clamps and spot angle conversions over rows of input and wanted result,
// compared with exact equality. Each clamp takes the typed value and a previous one, and a typed
// NaN falls back to the latter. In the tables the previous values differ from the limits, so a
// result shows which way it came. No wanted value can be NaN, because NaN equals nothing and the
// check would fail.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();
const float nanf = std::numeric_limits<float>::quiet_NaN();
const float inff = std::numeric_limits<float>::infinity();

// Non-fatal checks, so one wrong component hides neither the others nor later rows. Equality takes
// -0.0 for 0.0.
void expectVec(const Vec3& got, const Vec3& want, const char* what)
{
    EXPECT_EQ(got.x, want.x) << what;
    EXPECT_EQ(got.y, want.y) << what;
    EXPECT_EQ(got.z, want.z) << what;
}

TEST(PanelClamp, Vectors)
{
    // Three distinct values tell a fallback per component from one of the whole vector: a NaN x in
    // a direction gives (0.3, -1, 0), while a direction only 5e-4 long gives all three.
    const Vec3 previous(0.3, 0.4, 0.5);
    struct Case {
        const char* what;
        // Limits apply to each component by itself, so a direction is bounded but not normalised:
        // (0, -30, inf) becomes (0, -1, 1).
        Vec3 (*clamp)(const Vec3&, const Vec3&);
        Vec3 typed, want;
    } cases[] = {
        {"colour inside", panelClampColour, Vec3(0.0, 0.25, 1.0), Vec3(0.0, 0.25, 1.0)},
        {"colour outside", panelClampColour, Vec3(-0.5, 1.5, 7.0), Vec3(0.0, 1.0, 1.0)},
        {"colour NaN keeps that component", panelClampColour, Vec3(nan, 0.9, nan), Vec3(0.3, 0.9, 0.5)},
        {"colour infinities", panelClampColour, Vec3(inf, -inf, 0.5), Vec3(1.0, 0.0, 0.5)},
        {"position inside", panelClampPosition, Vec3(-5.0, 7.0, 49.5), Vec3(-5.0, 7.0, 49.5)},
        {"position bounded", panelClampPosition, Vec3(1e9, -inf, 0.0), Vec3(50.0, -50.0, 0.0)},
        {"position NaN", panelClampPosition, Vec3(nan, 1.0, 2.0), Vec3(0.3, 1.0, 2.0)},
        {"direction as typed", panelClampDirection, Vec3(0.0, -1.0, -0.5), Vec3(0.0, -1.0, -0.5)},
        {"direction bounded", panelClampDirection, Vec3(0.0, -30.0, inf), Vec3(0.0, -1.0, 1.0)},
        {"zero direction keeps the old", panelClampDirection, Vec3(0.0, 0.0, 0.0), previous},
        {"almost zero direction", panelClampDirection, Vec3(0.0, 5e-4, 0.0), previous},
        {"direction NaN", panelClampDirection, Vec3(nan, -1.0, 0.0), Vec3(0.3, -1.0, 0.0)},
    };
    for (const Case& c : cases) expectVec(c.clamp(c.typed, previous), c.want, c.what);
}

TEST(PanelClamp, Attenuation)
{
    const PanelAttenuation previous{1.0f, 0.5f, 0.25f};
    // The inputs 1e-45 and 1e-39 are positive but below the normal float range: a test for zero
    // alone would let them through, and their reciprocals overflow a float.
    struct Case {
        const char* what;
        PanelAttenuation typed, want;
    } cases[] = {
        {"as typed", {2.0f, 0.1f, 0.01f}, {2.0f, 0.1f, 0.01f}},
        {"the constant at its least", {0.001f, 0.0f, 0.0f}, {0.001f, 0.0f, 0.0f}},
        // The light is divided by the constant at the light itself: never by less than 0.001.
        {"no constant, linear only", {0.0f, 1.0f, 0.0f}, {0.001f, 1.0f, 0.0f}},
        {"a tiny constant", {1e-45f, 0.0f, 0.0f}, {0.001f, 0.0f, 0.0f}},
        {"a subnormal constant", {1e-39f, 0.0f, 0.0f}, {0.001f, 0.0f, 0.0f}},
        {"just under the least", {0.000999f, 0.0f, 0.0f}, {0.001f, 0.0f, 0.0f}},
        {"negatives to the least", {-1.0f, -0.5f, 0.3f}, {0.001f, 0.0f, 0.3f}},
        {"upper limit", {1000.0f, inff, 100.0f}, {100.0f, 100.0f, 100.0f}},
        {"NaN keeps that one", {nanf, 0.0f, nanf}, {1.0f, 0.0f, 0.25f}},
        {"all zero", {0.0f, 0.0f, 0.0f}, {0.001f, 0.0f, 0.0f}},
        {"all negative", {-1.0f, -2.0f, -inff}, {0.001f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const PanelAttenuation got = panelClampAttenuation(c.typed, previous);
        EXPECT_EQ(got.constant, c.want.constant) << c.what;
        EXPECT_EQ(got.linear, c.want.linear) << c.what;
        EXPECT_EQ(got.quadratic, c.want.quadratic) << c.what;
    }
}

// A NaN keeps the previous value only as far as that lies within the ranges itself.
TEST(PanelClamp, AttenuationNeverKeepsAnOutOfRangePrevious)
{
    // The value fallen back to is held to the limits too: 0 rises to 0.001 and 200 drops to 100.
    const PanelAttenuation got =
        panelClampAttenuation({nanf, nanf, nanf}, PanelAttenuation{0.0f, 200.0f, nanf});
    EXPECT_EQ(got.constant, 0.001f);
    EXPECT_EQ(got.linear, 100.0f);
    // Typed and previous are both NaN here, which leaves nothing to keep, so the lower limit is
    // the result.
    EXPECT_EQ(got.quadratic, 0.0f);
}

TEST(PanelClamp, Scalars)
{
    struct Case {
        const char* what;
        // Float results widen to double unchanged, so equality stays exact. The wanted cosines are
        // rounded to float first to match: cos(M_PI / 2) is about 6e-17, not 0. For a cosine of
        // 1.5 a plain acos would return NaN, not the wanted 0.
        double got, want;
    } cases[] = {
        {"exponent inside", panelClampExponent(80.0f, 40.0f), 80.0},
        {"exponent negative", panelClampExponent(-3.0f, 40.0f), 0.0},
        {"exponent too large", panelClampExponent(inff, 40.0f), 1000.0},
        {"exponent NaN", panelClampExponent(nanf, 40.0f), 40.0},
        {"cut-off inside", panelClampSpotCutoffDegrees(30.0, 18.0), 30.0},
        {"cut-off negative", panelClampSpotCutoffDegrees(-1.0, 18.0), 0.0},
        {"cut-off past 90", panelClampSpotCutoffDegrees(180.0, 18.0), 90.0},
        {"cut-off NaN", panelClampSpotCutoffDegrees(nan, 18.0), 18.0},
        {"cosine of 0 degrees", panelSpotCosCutoff(0.0), 1.0},
        {"cosine of 60 degrees", panelSpotCosCutoff(60.0), static_cast<double>(static_cast<float>(std::cos(M_PI / 3)))},
        {"cosine of 90 degrees", panelSpotCosCutoff(90.0), static_cast<double>(static_cast<float>(std::cos(M_PI / 2)))},
        {"degrees of cosine 0.5", panelSpotCutoffDegrees(0.5f), std::acos(0.5) * 180.0 / M_PI},
        {"degrees of a cosine above 1", panelSpotCutoffDegrees(1.5f), 0.0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

}  // namespace
