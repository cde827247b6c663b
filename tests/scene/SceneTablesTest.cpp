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

TEST_F(SceneTables, StartTableHoldsTheFourLights)
{
    ASSERT_EQ(startLightCount, 4);
    ASSERT_EQ(sceneLightCount(), 4);
    EXPECT_EQ(globalWord(phGlobalNumLights), 4u);
    const char* titles[4] = {"Light 1: left point", "Light 2: middle point", "Light 3: right point",
                             "Light 4: spot"};
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sceneLightTitle(i), titles[i]);
        EXPECT_EQ(sceneLightTable[i].hasMarker, i < 3);
        EXPECT_EQ(sceneLightTable[i].kind, i < 3 ? LightKind::Point : LightKind::Spot);
    }
    EXPECT_EQ(sceneLightTitle(4), "");
}

TEST_F(SceneTables, AddedLightsFillTheArrayUpToEight)
{
    const int point = addSceneLight(LightKind::Point);
    const int directional = addSceneLight(LightKind::Directional);
    const int spot = addSceneLight(LightKind::Spot);
    ASSERT_EQ(point, 4);
    ASSERT_EQ(directional, 5);
    ASSERT_EQ(spot, 6);
    EXPECT_EQ(globalWord(phGlobalNumLights), 7u);
    EXPECT_EQ(globalLighting.NumLights, 7);
    EXPECT_EQ(sceneLightTitle(5), "Light 6: directional");

    // Each kind's flags as words; all three are on.
    const std::uint32_t flags[3][3] = {{yes, 0, 0}, {yes, 0, yes}, {yes, yes, 0}};
    for (int k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(lightWord(4 + k, phLightIsEnabled), flags[k][0]);
        EXPECT_EQ(lightWord(4 + k, phLightIsSpotLight), flags[k][1]);
        EXPECT_EQ(lightWord(4 + k, phLightIsDirectional), flags[k][2]);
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

    EXPECT_EQ(addSceneLight(LightKind::Point), 7);
    EXPECT_EQ(addSceneLight(LightKind::Point), -1);  // the array holds eight
    EXPECT_EQ(sceneLightCount(), phMaxLights);
    EXPECT_EQ(globalWord(phGlobalNumLights), 8u);
}

TEST_F(SceneTables, RemovedLightsCloseUpAndLeaveNothingBehind)
{
    const std::vector<unsigned char> third = lightElement(2), spot = lightElement(3);
    ASSERT_TRUE(removeSceneLight(1));
    EXPECT_EQ(sceneLightCount(), 3);
    EXPECT_EQ(globalWord(phGlobalNumLights), 3u);
    EXPECT_EQ(lightElement(1), third);  // the right light moved up, bytes unchanged
    EXPECT_EQ(lightElement(2), spot);
    EXPECT_EQ(sceneLightTitle(2), "Light 3: spot");
    // The element that fell out of use is a light that is off, spot direction (0, 0, -1).
    EXPECT_EQ(lightWord(3, phLightIsEnabled), 0u);
    float d[3];
    lightWords(3, phLightSpotDirection, d);
    EXPECT_EQ(d[2], -1.0f);
    EXPECT_FALSE(removeSceneLight(3));
    EXPECT_FALSE(removeSceneLight(-1));

    // Key 4 has no light now: it changes nothing. Key 3 switches the spot light.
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
    EXPECT_FALSE(setSceneLightKind(4, LightKind::Point));
    EXPECT_EQ(globalWord(phGlobalNumLights), 4u);

    // Markers: lights 0 and 1 have none now; light 2 and the former spot at (0, 6, 4) do.
    DrawRecorder recorder;
    frame();
    ASSERT_EQ(recorder.Draws().size(), 2u + 11u);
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
    ASSERT_EQ(before.size(), 14u);
    sceneObjects[earthObject].material.DiffuseColor.Set(0.25, 0.5, 1.0);
    sceneObjects[jupiterObject].model.translation.Set(3.5, 2.0, 0.4);
    DrawRecorder recorder;
    frameAtSameTime();
    const std::vector<DrawRecord>& after = recorder.Draws();
    ASSERT_EQ(after.size(), before.size());
    const size_t earth = 9, jupiter = 10;  // after 3 markers, floor, wall, 4 ripple strips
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
