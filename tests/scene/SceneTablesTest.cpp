// The light and object tables: adding, removing and changing lights against the exact words
// of the uniform buffer, the markers that follow the table, and each object's own material.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "app/ViewProjection.h"
#include "lighting/LumaKit.h"
#include "lighting/phUboMembers.h"
#include "render/SharedState.h"
#include "scene/SceneLights.h"
#include "scene/SceneObjects.h"
#include "scene/SceneSetup.h"
#include "tests/scene/DrawRecorder.h"
#include "tests/scene/SceneFixture.h"

namespace {

constexpr std::uint32_t yes = 0xFFFFFFFFu;  // a true boolean word

std::uint32_t globalWord(int member)
{
    const phUboLayout& l = phUbo::layout;
    std::uint32_t w = 0;
    glBindBuffer(GL_UNIFORM_BUFFER, l.buffer);
    glGetBufferSubData(GL_UNIFORM_BUFFER, l.globalOffsets[member], sizeof w, &w);
    return w;
}

// The three words of one member of light i, as floats or as raw words.
template <class T> void lightWords(int light, int member, T out[3])
{
    const phUboLayout& l = phUbo::layout;
    glBindBuffer(GL_UNIFORM_BUFFER, l.buffer);
    glGetBufferSubData(GL_UNIFORM_BUFFER, l.lightOffset + light * l.stride + l.lightOffsets[member],
                       3 * sizeof(T), out);
}

std::uint32_t lightWord(int light, int member)
{
    std::uint32_t w[3];
    lightWords(light, member, w);
    return w[0];
}

// The whole element of light i, exactly as the buffer holds it.
std::vector<unsigned char> lightElement(int light)
{
    const phUboLayout& l = phUbo::layout;
    std::vector<unsigned char> bytes(static_cast<size_t>(l.stride));
    glBindBuffer(GL_UNIFORM_BUFFER, l.buffer);
    glGetBufferSubData(GL_UNIFORM_BUFFER, l.lightOffset + light * l.stride, l.stride, bytes.data());
    return bytes;
}

void expectEyePosition(int light, const Vec3& eye)
{
    float p[3];
    lightWords(light, phLightPosition, p);
    EXPECT_EQ(p[0], static_cast<float>(eye.x));
    EXPECT_EQ(p[1], static_cast<float>(eye.y));
    EXPECT_EQ(p[2], static_cast<float>(eye.z));
}

class SceneTables : public SceneTest {};

TEST_F(SceneTables, StartTableHoldsTheStartLights)
{
    const int n = startLightCount;
    ASSERT_GE(n, 4);  // three point lights and the spot first: the keys 1 to 4 and the tests use them
    ASSERT_EQ(sceneLightCount(), n);
    EXPECT_EQ(globalWord(phGlobalNumLights), static_cast<std::uint32_t>(n));
    const char* titles[4] = {"Light 1: left point", "Light 2: middle point", "Light 3: right point",
                             "Light 4: spot"};
    for (int i = 0; i < n; i++) {
        SCOPED_TRACE(i);
        const SceneLight& start = startLights[i].light;
        EXPECT_EQ(sceneLightTitle(i), i < 4 ? std::string(titles[i])
                                            : "Light " + std::to_string(i + 1) + ": " + start.label);
        EXPECT_EQ(sceneLightTable[i].hasMarker, start.hasMarker);
        EXPECT_EQ(sceneLightTable[i].kind, start.kind);
        EXPECT_EQ(lightWord(i, phLightIsSpotLight), start.kind == LightKind::Spot ? yes : 0u);
    }
    EXPECT_EQ(sceneLightTitle(n), "");
}

TEST_F(SceneTables, AddedLightsFillTheArrayUpToEight)
{
    const int n = startLightCount;
    ASSERT_LE(n + 3, phMaxLights) << "room for one light of each kind";
    const int point = addSceneLight(LightKind::Point);
    const int directional = addSceneLight(LightKind::Directional);
    const int spot = addSceneLight(LightKind::Spot);
    ASSERT_EQ(point, n);
    ASSERT_EQ(directional, n + 1);
    ASSERT_EQ(spot, n + 2);
    EXPECT_EQ(globalWord(phGlobalNumLights), static_cast<std::uint32_t>(n + 3));
    EXPECT_EQ(globalLighting.NumLights, n + 3);
    EXPECT_EQ(sceneLightTitle(directional), "Light " + std::to_string(n + 2) + ": directional");

    // Each kind's flags as words; all three are on.
    const std::uint32_t flags[3][3] = {{yes, 0, 0}, {yes, 0, yes}, {yes, yes, 0}};
    for (int k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(lightWord(n + k, phLightIsEnabled), flags[k][0]);
        EXPECT_EQ(lightWord(n + k, phLightIsSpotLight), flags[k][1]);
        EXPECT_EQ(lightWord(n + k, phLightIsDirectional), flags[k][2]);
    }
    // The point light at its eye-space place; the directional light's Position is the unit
    // eye-space direction towards it: world (0.5, 1, 0.5) / |(0.5, 1, 0.5)|, turned.
    expectEyePosition(point, viewMatrix.TransformPoint(Vec3(0, 4, 2)));
    Vec3 towards = viewMatrix.TransformDirection(Vec3(0.5, 1, 0.5));
    towards.Normalize();
    float p[3];
    lightWords(directional, phLightPosition, p);
    for (int c = 0; c < 3; c++) EXPECT_NEAR(p[c], (&towards.x)[c], 1e-7) << c;
    float cutoff[3];
    lightWords(spot, phLightSpotCosCutoff, cutoff);
    EXPECT_EQ(cutoff[0], 0.95f);

    for (int i = n + 3; i < phMaxLights; i++) EXPECT_EQ(addSceneLight(LightKind::Point), i);
    EXPECT_EQ(addSceneLight(LightKind::Point), -1);  // the array holds eight
    EXPECT_EQ(sceneLightCount(), phMaxLights);
    EXPECT_EQ(globalWord(phGlobalNumLights), 8u);
}

TEST_F(SceneTables, RemovedLightsCloseUpAndLeaveNothingBehind)
{
    const int n = startLightCount;
    std::vector<std::vector<unsigned char>> before;
    for (int i = 0; i < n; i++) before.push_back(lightElement(i));
    ASSERT_TRUE(removeSceneLight(1));
    EXPECT_EQ(sceneLightCount(), n - 1);
    EXPECT_EQ(globalWord(phGlobalNumLights), static_cast<std::uint32_t>(n - 1));
    // The lights after it moved up, bytes unchanged: the right light, then the spot.
    for (int i = 2; i < n; i++) EXPECT_EQ(lightElement(i - 1), before[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(sceneLightTitle(2), "Light 3: spot");
    // The element that fell out of use is a light that is off, spot direction (0, 0, -1).
    EXPECT_EQ(lightWord(n - 1, phLightIsEnabled), 0u);
    float d[3];
    lightWords(n - 1, phLightSpotDirection, d);
    EXPECT_EQ(d[2], -1.0f);
    EXPECT_FALSE(removeSceneLight(n - 1));
    EXPECT_FALSE(removeSceneLight(-1));

    // Down to three lights, key 4 has no light: it changes nothing. Key 3 switches the spot light.
    while (sceneLightCount() > 3) ASSERT_TRUE(removeSceneLight(sceneLightCount() - 1));
    press(GLFW_KEY_4);
    EXPECT_FALSE(sceneLights[3].IsEnabled);
    EXPECT_EQ(lightWord(3, phLightIsEnabled), 0u);
    press(GLFW_KEY_3);
    EXPECT_EQ(lightWord(2, phLightIsEnabled), 0u);

    while (sceneLightCount() > 0) ASSERT_TRUE(removeSceneLight(0));
    EXPECT_EQ(globalWord(phGlobalNumLights), 0u);
    DrawRecorder recorder;
    frame();
    EXPECT_EQ(recorder.Draws().size(), 11u);  // no markers, every object
}

TEST_F(SceneTables, ChangedKindsSetTheFlagsAndTheMarker)
{
    ASSERT_TRUE(setSceneLightKind(0, LightKind::Directional));
    EXPECT_EQ(lightWord(0, phLightIsDirectional), yes);
    EXPECT_EQ(lightWord(0, phLightIsSpotLight), 0u);
    EXPECT_EQ(sceneLightTitle(0), "Light 1: directional");
    EXPECT_FALSE(sceneLightTable[0].hasMarker);
    // Its start direction is straight down: the light comes from straight above.
    Vec3 up = viewMatrix.TransformDirection(Vec3(0, 1, 0));
    float p[3];
    lightWords(0, phLightPosition, p);
    for (int c = 0; c < 3; c++) EXPECT_NEAR(p[c], (&up.x)[c], 1e-7) << c;

    // A point light made a spot gets a cone; the spot made a point gets a marker.
    ASSERT_TRUE(setSceneLightKind(1, LightKind::Spot));
    EXPECT_EQ(sceneLights[1].SpotCosCutoff, 0.95f);
    EXPECT_EQ(lightWord(1, phLightIsSpotLight), yes);
    ASSERT_TRUE(setSceneLightKind(3, LightKind::Point));
    EXPECT_EQ(lightWord(3, phLightIsSpotLight), 0u);
    EXPECT_FALSE(setSceneLightKind(startLightCount, LightKind::Point));
    EXPECT_EQ(globalWord(phGlobalNumLights), static_cast<std::uint32_t>(startLightCount));

    // Markers: lights 0 and 1 have none now; light 2 and the former spot at (0, 6, 4) do, and
    // any start light after them that has one.
    DrawRecorder recorder;
    frame();
    ASSERT_EQ(recorder.Draws().size(), shownMarkers() + 11u);
    Mat4 at = viewMatrix;
    at.Translate(0, 6, 4);
    at.Scale(0.2);
    float mv[16];
    at.ToFloatArray(mv);
    const DrawRecord& marker = recorder.Draws()[1];
    EXPECT_EQ(marker.vertexArray, static_cast<GLint>(markerSphere.GetVao()));
    EXPECT_EQ(0, std::memcmp(marker.modelview, mv, sizeof mv));
    EXPECT_EQ(marker.material[0][0], 0.6f);  // emissive: the spot's diffuse colour
    EXPECT_EQ(recorder.Draws()[0].material[0][1], 0.5f);  // light 2's green
}

// Every object loads its own record: a change to Earth's reaches Earth's draw alone, and a
// change to its row's transform moves only that draw.
TEST_F(SceneTables, EachObjectDrawsWithItsOwnRow)
{
    std::vector<DrawRecord> before;
    {
        DrawRecorder recorder;
        frameAtSameTime();
        before = recorder.Draws();
    }
    const size_t markers = shownMarkers();
    ASSERT_EQ(before.size(), markers + 11u);
    sceneObjects[earthObject].material.DiffuseColor.Set(0.25, 0.5, 1.0);
    sceneObjects[jupiterObject].model.translation.Set(3.5, 2.0, 0.4);
    DrawRecorder recorder;
    frameAtSameTime();
    const std::vector<DrawRecord>& after = recorder.Draws();
    ASSERT_EQ(after.size(), before.size());
    const size_t earth = markers + 6, jupiter = markers + 7;  // after the markers, floor, wall, 4 ripple strips
    for (size_t d = 0; d < after.size(); d++) {
        SCOPED_TRACE(d);
        EXPECT_EQ(std::memcmp(after[d].material, before[d].material, sizeof before[d].material) == 0,
                  d != earth);
        EXPECT_EQ(std::memcmp(after[d].modelview, before[d].modelview, sizeof before[d].modelview) == 0,
                  d != jupiter);
    }
    EXPECT_EQ(after[earth].material[2][0], 0.25f);
    EXPECT_EQ(after[earth].material[2][2], 1.0f);
    Mat4 moved = viewMatrix;
    moved.Translate(3.5, 2.0, 0.4);
    float mv[16];
    moved.ToFloatArray(mv);
    EXPECT_EQ(0, std::memcmp(after[jupiter].modelview, mv, sizeof mv));
}

}  // namespace
