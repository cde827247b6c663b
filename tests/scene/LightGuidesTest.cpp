// The guide lines of the lights: each spot's cone at its cut-off angle from its position, each
// directional light's arrow into the room's centre, in the light's colour at full brightness,
// only for lights that are on. The lines are computed from the light table alone (no GL).
#include "scene/LightGuides.h"

#include <gtest/gtest.h>

#include <cmath>

#include "scene/SceneLights.h"
#include "scene/SceneSetup.h"

namespace {

const double pi = 3.141592653589793;

Vec3 at(const GuideVertex& v) { return Vec3(v.x, v.y, v.z); }
Vec3 minus(const Vec3& a, const Vec3& b) { return Vec3(a.x - b.x, a.y - b.y, a.z - b.z); }
double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double degreesBetween(const Vec3& a, const Vec3& b)
{
    return std::acos(dot(a, b) / (a.Length() * b.Length())) * 180.0 / pi;
}

constexpr int spotVertices = 2 * (spotGuideGenerators + spotGuideCircleSteps);
constexpr int arrowVertices = 2 * 5;  // the shaft and four barbs

// The start spot at (0, 6, 4) aimed (0, -1, -0.5), cut-off cosine 0.95: every line of its
// cone ends on the cone (angle acos 0.95 from the axis, about 18.19 degrees), the generators
// from the apex, as long as the axis is to the floor, 6 / (1 / sqrt(1.25)).
TEST(LightGuides, StartSpotCone)
{
    const std::vector<GuideVertex> lines = lightGuideLines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(spotVertices));
    const Vec3 apex(0, 6, 4), axis(0, -1, -0.5);
    const double cutoff = std::acos(0.95f) * 180.0 / pi;
    const double length = 6.0 * std::sqrt(1.25);
    for (int k = 0; k < spotGuideGenerators; k++) {
        SCOPED_TRACE(k);
        const Vec3 from = at(lines[2 * k]), to = at(lines[2 * k + 1]);
        EXPECT_NEAR(minus(from, apex).Length(), 0.0, 1e-6);
        EXPECT_NEAR(degreesBetween(minus(to, apex), axis), cutoff, 1e-4);
        EXPECT_NEAR(minus(to, apex).Length(), length, 1e-5);
    }
    for (int k = 2 * spotGuideGenerators; k < spotVertices; k++)
        EXPECT_NEAR(degreesBetween(minus(at(lines[k]), apex), axis), cutoff, 1e-4) << k;
    // 0.6 grey at full brightness.
    EXPECT_EQ(lines[0].r, 1.0f);
    EXPECT_EQ(lines[0].b, 1.0f);
}

// A directional light: its arrow ends at the room's centre, its shaft along the direction its
// light goes, its barbs pointing back; a spot's lines go with it when it is switched off, and a
// 90-degree cone is flat.
TEST(LightGuides, DirectionalArrowAndSwitchedOffLights)
{
    const int d = addSceneLight(LightKind::Directional);
    ASSERT_GE(d, 0);
    sceneLightTable[d].worldDirection = Vec3(1, -2, 0);
    sceneLights[d].DiffuseColor = Vec3(0.2, 0.4, 0.1);
    std::vector<GuideVertex> lines = lightGuideLines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(spotVertices + arrowVertices));
    const GuideVertex* arrow = &lines[spotVertices];
    const Vec3 shaft = minus(at(arrow[1]), at(arrow[0]));
    EXPECT_NEAR(minus(at(arrow[1]), roomCentre).Length(), 0.0, 1e-6);
    EXPECT_NEAR(shaft.Length(), directionalGuideLength, 1e-5);
    EXPECT_NEAR(degreesBetween(shaft, Vec3(1, -2, 0)), 0.0, 1e-3);
    for (int b = 1; b < 5; b++) {
        EXPECT_NEAR(minus(at(arrow[2 * b]), roomCentre).Length(), 0.0, 1e-6) << b;
        EXPECT_GT(degreesBetween(minus(at(arrow[2 * b + 1]), roomCentre), shaft), 90.0) << b;
    }
    EXPECT_EQ(arrow[0].r, 0.5f);  // (0.2, 0.4, 0.1) at full brightness
    EXPECT_EQ(arrow[0].g, 1.0f);
    EXPECT_EQ(arrow[0].b, 0.25f);

    sceneLights[3].IsEnabled = false;  // the spot
    EXPECT_EQ(lightGuideLines().size(), static_cast<size_t>(arrowVertices));
    sceneLights[3].IsEnabled = true;
    sceneLights[d].IsEnabled = false;
    sceneLights[3].SpotCosCutoff = 0.0f;
    lines = lightGuideLines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(spotVertices));
    EXPECT_NEAR(degreesBetween(minus(at(lines[1]), Vec3(0, 6, 4)), Vec3(0, -1, -0.5)), 90.0, 1e-4);

    while (sceneLightCount() > 0) removeSceneLight(0);
    EXPECT_TRUE(lightGuideLines().empty());
}

}  // namespace
