// Scene edits (the panel's, the keys', setups') and the exact bytes they put into the uniform
// buffer or the material attributes, on the real scene in a hidden window.
#include "scene/SceneEdits.h"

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
#include "lighting/phUboMembers.h"
#include "scene/FloorAndWall.h"
#include "scene/SceneLights.h"
#include "scene/SceneObjects.h"
#include "scene/SceneSetup.h"
#include "scene/Textures.h"
#include "tests/scene/DrawRecorder.h"
#include "tests/scene/SceneFixture.h"

namespace {

// Edits the real scene and checks the result bit for bit against a prediction. For lighting, the
// whole uniform buffer is read before and after an edit, the expected words are written into a
// copy of the earlier bytes, and the two buffers must be equal, which also catches stray writes.
// For materials, a frame is recorded on both sides of an edit and the attribute values of its
// draws are compared in the same way. The last test reads OpenGL state and the scene's globals
// instead. Within a test the edits build on one another, so reordering cases changes what later
// ones should find.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

using Bytes = std::vector<unsigned char>;

// Asks the buffer itself for its size, so the comparison covers padding and unused light elements
// too. The copy-read target is used because binding there leaves the GL_UNIFORM_BUFFER binding
// alone.
Bytes readUbo()
{
    GLint size = 0;
    glBindBuffer(GL_COPY_READ_BUFFER, phUbo::layout.buffer);
    glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
    Bytes bytes(static_cast<size_t>(size));
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, size, bytes.data());
    return bytes;
}

std::uint32_t bits(float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// Narrows to float before taking the bits. The result is three words, 12 bytes, so a fourth word
// following the vector in the buffer is still required to stay as it was.
std::vector<std::uint32_t> floats(const Vec3& v)
{
    return {bits(static_cast<float>(v.x)), bits(static_cast<float>(v.y)), bits(static_cast<float>(v.z))};
}

// A true flag is expected with all 32 bits set and a false one as 0. Since words are compared
// exactly, a flag stored as 1 would fail here.
const std::uint32_t trueWord = 0xFFFFFFFFu;

// Byte offset from the start of the buffer, taken from the layout at run time. The index k must
// follow the order of globalOffsets; in the cases below 0 is the ambient colour, 2 the local
// viewer, 3 emissive, 6 specular and 7 the halfway vector.
size_t globalMember(int k) { return static_cast<size_t>(phUbo::layout.globalOffsets[k]); }

// Adds the start of the light array, whole strides for the lights before this one, and the
// member's offset inside an element. For light 2 that is lightOffset + 2 * stride +
// lightOffsets[k]. Lights count from 0 here, while the case names count from 1.
size_t lightMember(int light, int k)
{
    return static_cast<size_t>(phUbo::layout.lightOffset + light * phUbo::layout.stride +
                               phUbo::layout.lightOffsets[k]);
}

// Edits take world coordinates but the buffer holds eye space, so expected positions go through
// the current view matrix.
Vec3 eyePoint(const Vec3& world) { return viewMatrix.TransformPoint(world); }

// Normalized after the transform, since the buffer is expected to hold unit directions: (0, -1,
// -0.5) has length about 1.118 before this.
Vec3 eyeDirection(const Vec3& world)
{
    Vec3 d = viewMatrix.TransformDirection(world);
    d.Normalize();
    return d;
}

// Adds draw recording to the scene fixture. recordedFrame() needs an earlier frame(), which stores
// the start time it goes back to; with the animation phase held, two recordings differ just by the
// edit made between them. The recorder must exist before the frame is drawn and is read before it
// goes out of scope.
class SceneEditBytes : public SceneTest {
protected:
    // The draws of the frame again from the last one's animation phase.
    std::vector<DrawRecord> recordedFrame()
    {
        DrawRecorder recorder;
        frameAtSameTime();
        return recorder.Draws();
    }
};

// Each edit against the whole buffer: the words it names change to exactly these values and
// not one other byte of the buffer changes. The cases run in order on one scene, so a value
// kept by a refused edit is the one the case before left.
TEST_F(SceneEditBytes, UniformBufferBytes)
{
    // The offset and the expected words are functions, so they are worked out after the edit from
    // the layout and view matrix of that moment. Several cases pin down limits: the position (1e6,
    // NaN, -1e6) must arrive as (50, 7, -50) before the view transform, attenuation (0, -1, 0) as
    // (0.001, 0, 0), and a cut-off of 400 degrees as the cosine of 90. That last cosine is
    // computed from M_PI / 2, so it is a tiny non-zero float and not exactly 0.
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
        {"halfway vector on", [] { editGlobalSwitch(GlobalSwitch::HalfwayVector, true); },
         [] { return globalMember(7); }, [] { return std::vector<std::uint32_t>{trueWord}; }},
        {"emissive off", [] { editGlobalSwitch(GlobalSwitch::Emissive, false); },
         [] { return globalMember(3); }, [] { return std::vector<std::uint32_t>{0}; }},
        {"global ambient", [] { editGlobalAmbient(Vec3(0.5, 0.25, 0.125)); },
         [] { return globalMember(0); }, [] { return floats(Vec3(0.5, 0.25, 0.125)); }},
        {"global ambient clamped, NaN keeps blue", [] { editGlobalAmbient(Vec3(2.0, -1.0, nan)); },
         [] { return globalMember(0); }, [] { return floats(Vec3(1.0, 0.0, 0.125)); }},
        {"light 1 off", [] { editLightEnabled(0, false); },
         [] { return lightMember(0, phLightIsEnabled); }, [] { return std::vector<std::uint32_t>{0}; }},
        {"light 3 attenuated", [] { editLightAttenuated(2, true); },
         [] { return lightMember(2, phLightIsAttenuated); }, [] { return std::vector<std::uint32_t>{trueWord}; }},
        {"light 2 diffuse", [] { editLightColour(1, LightColour::Diffuse, Vec3(0.25, 0.5, 0.75)); },
         [] { return lightMember(1, phLightDiffuseColor); }, [] { return floats(Vec3(0.25, 0.5, 0.75)); }},
        {"light 1 specular clamped", [] { editLightColour(0, LightColour::Specular, Vec3(inf, -inf, 3.0)); },
         [] { return lightMember(0, phLightSpecularColor); }, [] { return floats(Vec3(1.0, 0.0, 1.0)); }},
        {"spot ambient", [] { editLightColour(3, LightColour::Ambient, Vec3(0.1, 0.2, 0.3)); },
         [] { return lightMember(3, phLightAmbientColor); }, [] { return floats(Vec3(0.1, 0.2, 0.3)); }},
        {"light 1 moved, in eye space", [] { editLightPosition(0, Vec3(1.0, 2.0, 3.0)); },
         [] { return lightMember(0, phLightPosition); }, [] { return floats(eyePoint(Vec3(1.0, 2.0, 3.0))); }},
        {"light 3 moved past the limit", [] { editLightPosition(2, Vec3(1e6, nan, -1e6)); },
         [] { return lightMember(2, phLightPosition); }, [] { return floats(eyePoint(Vec3(50.0, 7.0, -50.0))); }},
        {"spot moved", [] { editLightPosition(3, Vec3(0.0, 8.0, 2.0)); },
         [] { return lightMember(3, phLightPosition); }, [] { return floats(eyePoint(Vec3(0.0, 8.0, 2.0))); }},
        {"light 2 attenuation", [] { editLightAttenuation(1, {0.5f, 0.25f, 0.125f}); },
         [] { return lightMember(1, phLightConstantAttenuation); },
         [] { return std::vector<std::uint32_t>{bits(0.5f), bits(0.25f), bits(0.125f)}; }},
        {"attenuation all zero gives the least constant", [] { editLightAttenuation(0, {0.0f, -1.0f, 0.0f}); },
         [] { return lightMember(0, phLightConstantAttenuation); },
         [] { return std::vector<std::uint32_t>{bits(0.001f), 0, 0}; }},
        {"spot direction straight down", [] { editLightDirection(3, Vec3(0.0, -1.0, 0.0)); },
         [] { return lightMember(3, phLightSpotDirection); }, [] { return floats(eyeDirection(Vec3(0.0, -1.0, 0.0))); }},
        {"zero spot direction keeps the old", [] { editLightDirection(3, Vec3(0.0, 0.0, 0.0)); },
         [] { return lightMember(3, phLightSpotDirection); }, [] { return floats(eyeDirection(Vec3(0.0, -1.0, 0.0))); }},
        {"spot cut-off 30 degrees", [] { editSpotCutoffDegrees(3, 30.0); },
         [] { return lightMember(3, phLightSpotCosCutoff); },
         [] { return std::vector<std::uint32_t>{bits(static_cast<float>(std::cos(M_PI / 6)))}; }},
        {"spot cut-off past 90", [] { editSpotCutoffDegrees(3, 400.0); },
         [] { return lightMember(3, phLightSpotCosCutoff); },
         [] { return std::vector<std::uint32_t>{bits(static_cast<float>(std::cos(M_PI / 2)))}; }},
        {"spot exponent", [] { editSpotExponent(3, 30.0f); },
         [] { return lightMember(3, phLightSpotExponent); }, [] { return std::vector<std::uint32_t>{bits(30.0f)}; }},
        {"spot exponent NaN keeps 30", [] { editSpotExponent(3, std::numeric_limits<float>::quiet_NaN()); },
         [] { return lightMember(3, phLightSpotExponent); }, [] { return std::vector<std::uint32_t>{bits(30.0f)}; }},
    };
    for (const Case& c : cases) {
        const Bytes before = readUbo();
        c.edit();
        const Bytes after = readUbo();
        // Starting from the old bytes makes everything the case does not name an expectation as
        // well, padding included.
        Bytes want = before;
        const std::vector<std::uint32_t> words = c.words();
        const size_t at = c.at();
        // Stops the test before the memcpy if the words would run past the end of the copy; a
        // colour, for example, needs 12 bytes from its offset.
        ASSERT_LE(at + 4 * words.size(), want.size()) << c.what;
        std::memcpy(want.data() + at, words.data(), 4 * words.size());
        EXPECT_EQ(after, want) << c.what;
    }
}

// The light table edited through the panel's edits: adding, changing a kind and removing
// load NumLights and whole light elements, exactly these words, and not one other byte of the
// buffer changes; a refused edit changes nothing. The cases run in order on one scene.
struct LightElement {
    std::uint32_t flags[4];  // IsEnabled, IsAttenuated, IsSpotLight, IsDirectional
    // Positions and directions are given in eye space already, because putElement copies them
    // without a transform.
    Vec3 position, ambient, diffuse, specular, spotDirection;
    float scalars[5];        // cut-off cosine, spot exponent, constant, linear, quadratic
};

// Light element i as a load writes it: every byte 0, then each member's words.
void putElement(Bytes& b, int light, const LightElement& e)
{
    const size_t start = static_cast<size_t>(phUbo::layout.lightOffset + light * phUbo::layout.stride);
    // Clears the padding between members as well, so an element load that left old bytes in the
    // gaps would show up as a difference.
    std::memset(b.data() + start, 0, static_cast<size_t>(phUbo::layout.stride));
    // Later calls overwrite earlier ones at the same offset, which is why the start values go in
    // first and the listed members after them.
    auto put = [&](int member, const std::vector<std::uint32_t>& words) {
        std::memcpy(b.data() + lightMember(light, member), words.data(), 4 * words.size());
    };
    // Members the element does not list hold the record's start values.
    const phLightData start0;
    // Tries the member as a float and as a vector; a null pointer means it is not written as that
    // type. The flags are written separately below, as whole words.
    for (int k = 0; k < phLightRecordMemberCount; k++) {
        const phLightMember m = static_cast<phLightMember>(k);
        if (const float* f = phLightField<float>(start0, m)) put(m, {bits(*f)});
        if (const Vec3* v = phLightField<Vec3>(start0, m)) put(m, floats(*v));
    }
    // The order must match LightElement::flags, since the two arrays are walked with one index.
    const int flags[4] = {phLightIsEnabled, phLightIsAttenuated, phLightIsSpotLight, phLightIsDirectional};
    for (int k = 0; k < 4; k++) put(flags[k], {e.flags[k]});
    const int vectors[5] = {phLightPosition, phLightAmbientColor, phLightDiffuseColor, phLightSpecularColor,
                            phLightSpotDirection};
    const Vec3* vecs[5] = {&e.position, &e.ambient, &e.diffuse, &e.specular, &e.spotDirection};
    for (int k = 0; k < 5; k++) put(vectors[k], floats(*vecs[k]));
    // Same order as LightElement::scalars; swapping two entries would put, say, the exponent where
    // the cut-off cosine belongs.
    const int scalars[5] = {phLightSpotCosCutoff, phLightSpotExponent, phLightConstantAttenuation,
                            phLightLinearAttenuation, phLightQuadraticAttenuation};
    for (int k = 0; k < 5; k++) put(scalars[k], {bits(e.scalars[k])});
}

void putNumLights(Bytes& b, std::uint32_t n)
{
    std::memcpy(b.data() + globalMember(phGlobalNumLights), &n, 4);
}

// A zero component becomes -0, which has different bits from 0, so the sign of zero matters in the
// comparison.
Vec3 negated(const Vec3& v) { return Vec3(-v.x, -v.y, -v.z); }

// Takes the light table through adding, changing kind, removing, filling up and refusing. The
// expected elements are built once at the top, so they hold only while the view matrix stays the
// same during the test.
TEST_F(SceneEditBytes, LightTableBytes)
{
    const Vec3 black(0, 0, 0), grey(0.5, 0.5, 0.5);
    // What a newly added spot light should contain: enabled, at world (0, 6, 4), pointing down and
    // slightly along -z, with a cut-off cosine of 0.95, which is about 18 degrees.
    const LightElement addedSpot{{trueWord, 0, trueWord, 0}, eyePoint(Vec3(0, 6, 4)), black, grey, grey,
                                 eyeDirection(Vec3(0, -1, -0.5)), {0.95f, 1.0f, 1.0f, 0.0f, 0.0f}};
    // Copied from the spot because changing the kind keeps the colours and the scalars, even the
    // cut-off cosine of 0.95; just the flags, position and axis differ.
    LightElement nowDirectional = addedSpot;
    nowDirectional.flags[2] = 0;
    nowDirectional.flags[3] = trueWord;
    nowDirectional.position = negated(eyeDirection(Vec3(0, -1, -0.5)));  // towards the light
    nowDirectional.spotDirection = Vec3(0, 0, -1);  // only a spot light has an axis
    // An element past the light count is not all zero: the constant attenuation is 1 and the axis
    // is (0, 0, -1).
    const LightElement off{{0, 0, 0, 0}, black, black, black, black, Vec3(0, 0, -1), {0, 0, 1.0f, 0, 0}};
    const size_t element = static_cast<size_t>(phUbo::layout.stride);
    const size_t lights = static_cast<size_t>(phUbo::layout.lightOffset);
    // Lights count from 0, so n is also the index the first added light must get.
    const int n = startLightCount;
    const auto count = [](int k) { return static_cast<std::uint32_t>(k); };

    struct Case {
        const char* what;
        std::function<bool()> edit;  // whether the edit gave what it should
        // Receives the old bytes as well as the copy to alter, because a removal is expected to
        // move existing elements and needs them unaltered as its source.
        std::function<void(Bytes& want, const Bytes& before)> change;
    } cases[] = {
        {"add a spot after the start lights", [n] { return editAddLight(LightKind::Spot) == n; },
         [&](Bytes& want, const Bytes&) {
             putNumLights(want, count(n + 1));
             putElement(want, n, addedSpot);
         }},
        {"the added light becomes directional", [n] { return editLightKind(n, LightKind::Directional); },
         [&](Bytes& want, const Bytes&) { putElement(want, n, nowDirectional); }},
        {"remove light 1: the others move up, the last element is off",
         [] { return editRemoveLight(0); },
         [&](Bytes& want, const Bytes& before) {
             // One light was added earlier, so removing one brings the count from n + 1 back to n.
             putNumLights(want, count(n));
             // Elements 1 to n move down one place as raw bytes. With n = 4, elements 1 to 4 land
             // in 0 to 3, and the added directional light goes from 4 to 3.
             std::memcpy(want.data() + lights, before.data() + lights + element, count(n) * element);
             // Without this the copy would still expect the moved light's old bytes in element n.
             putElement(want, n, off);
         }},
        {"no light after the last to remove", [n] { return !editRemoveLight(n); }, [](Bytes&, const Bytes&) {}},
        {"no light -1 to change", [] { return !editLightKind(-1, LightKind::Spot); }, [](Bytes&, const Bytes&) {}},
        {"points up to eight lights", [n] {
             // After the removal n is again the first free index, and each addition must return
             // the next one, up to phMaxLights - 1.
             for (int i = n; i < phMaxLights; i++)
                 if (editAddLight(LightKind::Point) != i) return false;
             return true;
         },
         [&](Bytes& want, const Bytes&) {
             putNumLights(want, count(phMaxLights));
             // The new points share one start position, world (0, 4, 2), and unlike the spot they
             // have a cut-off cosine and exponent of 0.
             for (int i = n; i < phMaxLights; i++)
                 putElement(want, i, {{trueWord, 0, 0, 0}, eyePoint(Vec3(0, 4, 2)), black, grey, grey,
                                      Vec3(0, 0, -1), {0, 0, 1.0f, 0, 0}});
         }},
        {"a ninth is refused", [] { return editAddLight(LightKind::Spot) == -1; }, [](Bytes&, const Bytes&) {}},
    };
    for (const Case& c : cases) {
        const Bytes before = readUbo();
        // The edit runs inside this check, so it has to stay between the two reads of the buffer.
        EXPECT_TRUE(c.edit()) << c.what;
        Bytes want = before;
        c.change(want, before);
        EXPECT_EQ(readUbo(), want) << c.what;
    }
    // The directional light was added at index n and moved to n - 1 by the removal. Titles count
    // from 1, so index n - 1 reads as light n.
    EXPECT_EQ(sceneLightTitle(n - 1), "Light " + std::to_string(n) + ": directional");
}

// The draws of one object: the textured draws with its texture bound (the markers, first,
// draw untextured).
bool drawOf(const DrawRecord& d, int object)
{
    // Recognizes an object by its texture, which works only as long as no two objects share one.
    // The draw counts checked by the tests would expose a mix-up.
    return d.applyTexture == 1 && d.texture == static_cast<GLint>(textureIds[sceneObjects[object].texture]);
}

// Each object's material edit reaches that object's draws, and only them, as the current
// attribute values 3 to 8 that LoadIntoAttribs sets, exactly.
TEST_F(SceneEditBytes, EachObjectsMaterialAttributes)
{
    // The expected value has four floats because a generic attribute is read back whole: a colour
    // ends in 1, and a single number x reads as (x, 0, 0, 1). Out-of-range input must arrive
    // limited: the floor's ambient (-1, NaN, 9) as (0, 0.1, 1), and shininess 1e9 as 1000 and -4
    // as 0.
    struct Case {
        const char* what;
        int object;
        std::function<void(phMaterialData&)> edit;
        int attribute;  // 3 emissive ... 7 exponent, 8 flag
        float want[4];
    } cases[] = {
        {"floor emissive", floorObject, [](phMaterialData& m) { editMaterialColour(m, MaterialColour::Emissive, Vec3(0.5, 0.25, 0.0)); },
         3, {0.5f, 0.25f, 0.0f, 1.0f}},
        {"floor ambient clamped", floorObject, [](phMaterialData& m) { editMaterialColour(m, MaterialColour::Ambient, Vec3(-1.0, nan, 9.0)); },
         4, {0.0f, 0.1f, 1.0f, 1.0f}},
        {"wall diffuse", wallObject, [](phMaterialData& m) { editMaterialColour(m, MaterialColour::Diffuse, Vec3(0.2, 0.3, 0.4)); },
         5, {0.2f, 0.3f, 0.4f, 1.0f}},
        {"ripple disc specular", rippleObject, [](phMaterialData& m) { editMaterialColour(m, MaterialColour::Specular, Vec3(0.0, 1.0, 0.0)); },
         6, {0.0f, 1.0f, 0.0f, 1.0f}},
        {"Earth shininess", earthObject, [](phMaterialData& m) { editMaterialShininess(m, 5.0f); }, 7, {5.0f, 0, 0, 1.0f}},
        {"Jupiter two-sided", jupiterObject, [](phMaterialData& m) { editMaterialTwoSided(m, true); }, 8, {1.0f, 0, 0, 1.0f}},
        {"cylinder side shininess too large", cylinderSideObject, [](phMaterialData& m) { editMaterialShininess(m, 1e9f); },
         7, {1000.0f, 0, 0, 1.0f}},
        {"cylinder caps shininess negative", cylinderCapsObject, [](phMaterialData& m) { editMaterialShininess(m, -4.0f); },
         7, {0.0f, 0, 0, 1.0f}},
        {"Jupiter one-sided again", jupiterObject, [](phMaterialData& m) { editMaterialTwoSided(m, false); }, 8, {0.0f, 0, 0, 1.0f}},
    };
    // Sets the start time that recordedFrame() returns to, so it must come before the first
    // recording.
    frame();
    for (const Case& c : cases) {
        const std::vector<DrawRecord> before = recordedFrame();
        c.edit(sceneObjects[c.object].material);
        const std::vector<DrawRecord> after = recordedFrame();
        // The loop pairs draws by index, which makes sense only if both frames issued the same
        // number of them.
        ASSERT_EQ(after.size(), before.size()) << c.what;
        int matched = 0;
        for (size_t d = 0; d < after.size(); d++) {
            float want[6][4];
            std::memcpy(want, before[d].material, sizeof want);
            if (drawOf(after[d], c.object)) {
                // Row 0 holds attribute 3, so the exponent, attribute 7, is row 4. The other five
                // rows keep the values from before the edit.
                std::memcpy(want[c.attribute - 3], c.want, sizeof c.want);
                matched++;
            }
            EXPECT_EQ(std::memcmp(after[d].material, want, sizeof want), 0) << c.what << ", draw " << d;
        }
        // Guards against a loop that passes because no draw matched. The caps take two draws, the
        // ripple disc four strips, and the other objects in the table one.
        EXPECT_EQ(matched, c.object == cylinderCapsObject ? 2 : c.object == rippleObject ? 4 : 1) << c.what;
    }
}

// "copy to all": every object's draws get the copied material's six attributes; the markers
// keep their own.
TEST_F(SceneEditBytes, CopyMaterialToAll)
{
    phMaterialData& jupiter = sceneObjects[jupiterObject].material;
    editMaterialColour(jupiter, MaterialColour::Emissive, Vec3(0.125, 0.25, 0.5));
    editMaterialColour(jupiter, MaterialColour::Diffuse, Vec3(1.0, 0.5, 0.0));
    editMaterialShininess(jupiter, 7.0f);
    editMaterialTwoSided(jupiter, true);
    frame();
    const std::vector<DrawRecord> before = recordedFrame();
    // Starts zeroed, so if no draw of Jupiter is found, the check for 7 in row 4 (the exponent,
    // attribute 7) fails before anything is compared with it.
    DrawRecord jupiterDraw{};
    for (const DrawRecord& d : before)
        if (drawOf(d, jupiterObject)) jupiterDraw = d;
    ASSERT_EQ(jupiterDraw.material[4][0], 7.0f);

    editCopyMaterialToAll(jupiterObject);
    editCopyMaterialToAll(sceneObjectCount);  // no such object: nothing
    const std::vector<DrawRecord> after = recordedFrame();
    ASSERT_EQ(after.size(), before.size());
    int objectDraws = 0;
    for (size_t d = 0; d < after.size(); d++) {
        const bool object = after[d].applyTexture == 1;
        objectDraws += object;
        // Object draws must equal Jupiter's from before the copy, which also shows that the source
        // itself is unchanged; markers must equal their own earlier values.
        const DrawRecord& want = object ? jupiterDraw : before[d];
        EXPECT_EQ(std::memcmp(after[d].material, want.material, sizeof want.material), 0) << "draw " << d;
    }
    EXPECT_EQ(objectDraws, 11);  // floor, wall, 4 ripple strips, 2 spheres, side, 2 caps
    // Checks the records as well as the draws: the two-sided flag set on Jupiter above must have
    // reached every object.
    for (int o = 0; o < sceneObjectCount; o++) EXPECT_TRUE(sceneObjects[o].material.MaterialFlag) << o;
}

// The display state the keys W, C, M, Q, R and F set, set the same way by the panel.
TEST_F(SceneEditBytes, DisplayState)
{
    editWireframe(true);
    // Two elements because this query can return separate front and back modes, which would
    // overrun a single integer.
    GLint modes[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_LINE);
    EXPECT_TRUE(wireframeMode);
    editWireframe(false);
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_FILL);

    editCulling(false);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(cullBackFaces);
    editCulling(true);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));

    // 500 is above the limit and must end as 80. Reading the slices back from a mesh shows that
    // the mesh was rebuilt and not just the setting stored.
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
    // A NaN must not reach the rate, which is expected to read 0.01 here; the valid 0.25 is then
    // taken as given.
    editAnimationRate(nan);
    EXPECT_EQ(animationRate, 0.01);
    editAnimationRate(0.25);
    EXPECT_EQ(animationRate, 0.25);
    frame();  // draws without a GL error in that state
}

}  // namespace
