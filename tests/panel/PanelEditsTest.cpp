// Panel edits and the exact bytes they put into the uniform buffer or the material attributes,
// on the real scene in a hidden window.
#include "panel/PanelEdits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "render/SharedState.h"
#include "app/ViewProjection.h"
#include "lighting/LumaKit.h"
#include "scene/FloorAndWall.h"
#include "scene/SceneLights.h"
#include "scene/SceneSetup.h"
#include "tests/scene/DrawRecorder.h"
#include "tests/scene/SceneFixture.h"

namespace {

// In the colour and position cases a NaN component leaves the stored one as it was, while an
// infinite one ends at the limit on its side: (inf, -inf, 3) as a colour becomes (1, 0, 1).
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

using Bytes = std::vector<unsigned char>;

// Takes the size from GL rather than from the layout, so padding and members that no case names
// are compared too. Binding to GL_COPY_READ_BUFFER leaves the GL_UNIFORM_BUFFER binding alone.
Bytes readUbo()
{
    GLint size = 0;
    glBindBuffer(GL_COPY_READ_BUFFER, phUbo::layout.buffer);
    glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
    Bytes bytes(static_cast<size_t>(size));
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, size, bytes.data());
    return bytes;
}

// Comparing bit patterns makes the checks exact: 0.0 and -0.0 count as different. The memcpy
// reinterprets the float without breaking the aliasing rules.
std::uint32_t bits(float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// Narrows each double to float once, so 0.1 is expected as the float nearest to it. It gives three
// words, 12 bytes, so whatever follows the vector in the buffer must stay unchanged.
std::vector<std::uint32_t> floats(const Vec3& v)
{
    return {bits(static_cast<float>(v.x)), bits(static_cast<float>(v.y)), bits(static_cast<float>(v.z))};
}

// A switch that is on must have all its bits set. The comparison is of bytes, so a plain 1 would
// fail.
const std::uint32_t trueWord = 0xFFFFFFFFu;

// Byte offset of a global member. In the cases below, k is 0 for the global ambient, 2 for local
// viewer, 3 for emissive and 6 for specular.
size_t globalMember(int k) { return static_cast<size_t>(phUbo::layout.globalOffsets[k]); }

// Byte offset of a member of one light: the start of the light array, plus whole strides, plus the
// member's offset within a light. The light counts from 0 while the case labels count from 1, so
// "light 3 moved" reads lightOffset + 2 * stride + lightOffsets[4].
size_t lightMember(int light, int k)
{
    return static_cast<size_t>(phUbo::layout.lightOffset + light * phUbo::layout.stride +
                               phUbo::layout.lightOffsets[k]);
}

// Edits take world positions but the buffer holds eye space, so the expected point goes through
// the current view matrix.
Vec3 eyePoint(const Vec3& world) { return viewMatrix.TransformPoint(world); }

// The expected direction is normalised after the transform, because the buffer holds a unit vector
// in eye space.
Vec3 eyeDirection(const Vec3& world)
{
    Vec3 d = viewMatrix.TransformDirection(world);
    d.Normalize();
    return d;
}

class PanelEdits : public SceneTest {};

// Each edit against the whole buffer: the words it names change to exactly these values and
// not one other byte of the buffer changes. The cases run in order on one scene, so a value
// kept by a refused edit is the one the case before left.
TEST_F(PanelEdits, UniformBufferBytes)
{
    // The offset and the expected words are functions, called only after the edit, so the eye
    // space values use the view matrix of that moment.
    struct Case {
        const char* what;
        std::function<void()> edit;
        std::function<size_t()> at;
        std::function<std::vector<std::uint32_t>()> words;
    } cases[] = {
        {"specular off", [] { editGlobalSwitch(GlobalSwitch::Specular, false); },
         [] { return globalMember(6); }, [] { return std::vector<std::uint32_t>{0}; }},
        {"local viewer on", [] { editGlobalSwitch(GlobalSwitch::LocalViewer, true); },
         [] { return globalMember(2); }, [] { return std::vector<std::uint32_t>{trueWord}; }},
        {"emissive off", [] { editGlobalSwitch(GlobalSwitch::Emissive, false); },
         [] { return globalMember(3); }, [] { return std::vector<std::uint32_t>{0}; }},
        {"global ambient", [] { editGlobalAmbient(Vec3(0.5, 0.25, 0.125)); },
         [] { return globalMember(0); }, [] { return floats(Vec3(0.5, 0.25, 0.125)); }},
        {"global ambient clamped, NaN keeps blue", [] { editGlobalAmbient(Vec3(2.0, -1.0, nan)); },
         [] { return globalMember(0); }, [] { return floats(Vec3(1.0, 0.0, 0.125)); }},
        {"light 1 off", [] { editLightEnabled(0, false); },
         [] { return lightMember(0, 0); }, [] { return std::vector<std::uint32_t>{0}; }},
        {"light 3 attenuated", [] { editLightAttenuated(2, true); },
         [] { return lightMember(2, 1); }, [] { return std::vector<std::uint32_t>{trueWord}; }},
        {"light 2 diffuse", [] { editLightColour(1, LightColour::Diffuse, Vec3(0.25, 0.5, 0.75)); },
         [] { return lightMember(1, 6); }, [] { return floats(Vec3(0.25, 0.5, 0.75)); }},
        {"light 1 specular clamped", [] { editLightColour(0, LightColour::Specular, Vec3(inf, -inf, 3.0)); },
         [] { return lightMember(0, 7); }, [] { return floats(Vec3(1.0, 0.0, 1.0)); }},
        {"spot ambient", [] { editLightColour(3, LightColour::Ambient, Vec3(0.1, 0.2, 0.3)); },
         [] { return lightMember(3, 5); }, [] { return floats(Vec3(0.1, 0.2, 0.3)); }},
        {"light 1 moved, in eye space", [] { editLightPosition(0, Vec3(1.0, 2.0, 3.0)); },
         [] { return lightMember(0, 4); }, [] { return floats(eyePoint(Vec3(1.0, 2.0, 3.0))); }},
        {"light 3 moved past the limit", [] { editLightPosition(2, Vec3(1e6, nan, -1e6)); },
         [] { return lightMember(2, 4); }, [] { return floats(eyePoint(Vec3(50.0, 7.0, -50.0))); }},
        {"spot moved", [] { editLightPosition(3, Vec3(0.0, 8.0, 2.0)); },
         [] { return lightMember(3, 4); }, [] { return floats(eyePoint(Vec3(0.0, 8.0, 2.0))); }},
        {"light 2 attenuation", [] { editLightAttenuation(1, {0.5f, 0.25f, 0.125f}); },
         [] { return lightMember(1, 11); },
         [] { return std::vector<std::uint32_t>{bits(0.5f), bits(0.25f), bits(0.125f)}; }},
        {"attenuation all zero gives the least constant", [] { editLightAttenuation(0, {0.0f, -1.0f, 0.0f}); },
         [] { return lightMember(0, 11); },
         [] { return std::vector<std::uint32_t>{bits(0.001f), 0, 0}; }},
        {"spot direction straight down", [] { editLightDirection(3, Vec3(0.0, -1.0, 0.0)); },
         [] { return lightMember(3, 8); }, [] { return floats(eyeDirection(Vec3(0.0, -1.0, 0.0))); }},
        {"zero spot direction keeps the old", [] { editLightDirection(3, Vec3(0.0, 0.0, 0.0)); },
         [] { return lightMember(3, 8); }, [] { return floats(eyeDirection(Vec3(0.0, -1.0, 0.0))); }},
        {"spot cut-off 30 degrees", [] { editSpotCutoffDegrees(3, 30.0); },
         [] { return lightMember(3, 9); },
         [] { return std::vector<std::uint32_t>{bits(static_cast<float>(std::cos(M_PI / 6)))}; }},
        {"spot cut-off past 90", [] { editSpotCutoffDegrees(3, 400.0); },
         [] { return lightMember(3, 9); },
         [] { return std::vector<std::uint32_t>{bits(static_cast<float>(std::cos(M_PI / 2)))}; }},
        {"spot exponent", [] { editSpotExponent(3, 30.0f); },
         [] { return lightMember(3, 10); }, [] { return std::vector<std::uint32_t>{bits(30.0f)}; }},
        {"spot exponent NaN keeps 30", [] { editSpotExponent(3, std::numeric_limits<float>::quiet_NaN()); },
         [] { return lightMember(3, 10); }, [] { return std::vector<std::uint32_t>{bits(30.0f)}; }},
    };
    // Reordering the cases breaks some of them: (2, -1, NaN) is expected as (1, 0, 0.125) only
    // because the case before stored 0.125 in blue, and the zero direction and the NaN exponent
    // rely on their predecessors in the same way.
    for (const Case& c : cases) {
        // A fresh snapshot for each case makes the earlier edits part of the starting point, so
        // only this edit's effect is judged.
        const Bytes before = readUbo();
        c.edit();
        const Bytes after = readUbo();
        Bytes want = before;
        // Limits show up here as exact words: a cut-off of 400 degrees is held to 90, whose cosine
        // computed from M_PI / 2 is about 6e-17 and not a zero word.
        const std::vector<std::uint32_t> words = c.words();
        const size_t at = c.at();
        // Keeps the memcpy below inside the buffer if an offset is wrong, and stops the test,
        // since later cases build on this one.
        ASSERT_LE(at + 4 * words.size(), want.size()) << c.what;
        std::memcpy(want.data() + at, words.data(), 4 * words.size());
        // For a refused edit the patched copy equals the snapshot, so the buffer must come back
        // unchanged.
        EXPECT_EQ(after, want) << c.what;
    }
}

// Material edits reach the floor's and the wall's draws as the current attribute values
// 3 to 8 that LoadIntoAttribs sets, exactly, and nothing else draws differently.
TEST_F(PanelEdits, MaterialAttributes)
{
    // The vertex array picks the draw that must change. The wanted value has four components
    // because GL fills those an attribute is not given with 0, 0, 1: a shininess of 5 reads back
    // as (5, 0, 0, 1).
    struct Case {
        const char* what;
        std::function<void()> edit;
        GLuint vao;
        int attribute;  // 3 emissive ... 7 exponent
        float want[4];
    } cases[] = {
        {"floor emissive", [] { editMaterialColour(floorMaterial, MaterialColour::Emissive, Vec3(0.5, 0.25, 0.0)); },
         sceneVaos[0], 3, {0.5f, 0.25f, 0.0f, 1.0f}},
        {"floor ambient clamped", [] { editMaterialColour(floorMaterial, MaterialColour::Ambient, Vec3(-1.0, nan, 9.0)); },
         sceneVaos[0], 4, {0.0f, 0.1f, 1.0f, 1.0f}},
        {"wall diffuse", [] { editMaterialColour(wallMaterial, MaterialColour::Diffuse, Vec3(0.2, 0.3, 0.4)); },
         sceneVaos[2], 5, {0.2f, 0.3f, 0.4f, 1.0f}},
        {"wall specular", [] { editMaterialColour(wallMaterial, MaterialColour::Specular, Vec3(0.0, 1.0, 0.0)); },
         sceneVaos[2], 6, {0.0f, 1.0f, 0.0f, 1.0f}},
        {"floor shininess", [] { editMaterialShininess(floorMaterial, 5.0f); }, sceneVaos[0], 7, {5.0f, 0, 0, 1.0f}},
        {"wall shininess too large", [] { editMaterialShininess(wallMaterial, 1e9f); }, sceneVaos[2], 7, {1000.0f, 0, 0, 1.0f}},
        {"wall shininess negative", [] { editMaterialShininess(wallMaterial, -4.0f); }, sceneVaos[2], 7, {0.0f, 0, 0, 1.0f}},
    };
    // These cases build on each other as well: the wall's shininess is first held to 1000, then -4
    // brings it to 0.
    for (const Case& c : cases) {
        std::vector<DrawRecord> before, after;
        {
            // The block ends this recorder before the edit, and a second one records the frame
            // after it.
            DrawRecorder recorder;
            frameAtSameTime();
            before = recorder.Draws();
        }
        c.edit();
        {
            DrawRecorder recorder;
            frameAtSameTime();
            after = recorder.Draws();
        }
        // The loop below indexes both lists with the same d, so a difference in length must stop
        // the test.
        ASSERT_EQ(after.size(), before.size()) << c.what;
        int matched = 0;
        for (size_t d = 0; d < after.size(); d++) {
            // Points into the earlier record, which is patched in place to become the expected
            // one. Row 0 holds attribute 3, so the wall's diffuse, attribute 5, goes into row 2.
            float (*want)[4] = before[d].material;
            if (after[d].vertexArray == static_cast<GLint>(c.vao)) {
                std::memcpy(want[c.attribute - 3], c.want, sizeof c.want);
                matched++;
            }
            // The wall's material also serves the ripple disc, the spheres and the cylinder.
            const bool wallUsers = c.vao == sceneVaos[2] && d > 4;
            // Draws are told apart by their order here: in a wall case those from index 5 on must
            // change too, while a floor case leaves them as recorded.
            if (wallUsers) std::memcpy(want[c.attribute - 3], c.want, sizeof c.want);
            // Compares all material rows of every draw bit for bit, so a draw that was not patched
            // must be identical to before.
            EXPECT_EQ(std::memcmp(after[d].material, want, sizeof after[d].material), 0)
                << c.what << ", draw " << d;
        }
        // Without this count, a vertex array that is not drawn at all could go unnoticed.
        EXPECT_EQ(matched, 1) << c.what;
    }
}

// The display state the keys W, C, M, Q, R and F set, set the same way by the panel.
TEST_F(PanelEdits, DisplayState)
{
    editWireframe(true);
    // GL_POLYGON_MODE returns two values, for front and back faces, so a single GLint would be
    // overrun.
    GLint modes[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_LINE);
    // The GL state and the shared variable are both checked, since an edit that set just one would
    // leave them in disagreement.
    EXPECT_TRUE(wireframeMode);
    editWireframe(false);
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_FILL);

    editCulling(false);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(cullBackFaces);
    editCulling(true);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));

    // 500 is held to 80 and 7 is taken as it is. The slice counts show that the meshes themselves
    // follow the number.
    editMeshResolution(500);
    EXPECT_EQ(meshResolution, 80);
    EXPECT_EQ(sphereMesh.GetSlices(), 80);
    editMeshResolution(7);
    EXPECT_EQ(meshResolution, 7);
    EXPECT_EQ(cylinderMesh.GetSlices(), 7);

    editHideObjects(true);
    EXPECT_TRUE(hideSceneObjects);
    editAnimationRun(false);
    EXPECT_FALSE(runAnimation);
    editAnimationRate(nan);
    EXPECT_EQ(animationRate, 0.01);
    // 0.25 is within the range and has an exact binary form, so the doubles can be compared with
    // EXPECT_EQ.
    editAnimationRate(0.25);
    EXPECT_EQ(animationRate, 0.25);
    frame();  // draws without a GL error in that state
}

}  // namespace
