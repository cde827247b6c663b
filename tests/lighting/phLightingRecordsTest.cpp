// The lighting records and what their loaders put into the shared buffer and the attributes.
#include "tests/lighting/UboFixture.h"

#include "lighting/phLightingRecords.h"

#include <climits>
#include <string>
#include <vector>

namespace {

// Checks the lighting records by their bytes: a test fills a buffer with a known pattern, lets a
// record load itself, reads the buffer back and compares. Words inside the record's image must
// have the exact bits of its members, with a true switch as all ones, and bytes outside must still
// hold the pattern. The offsets come from phUbo::layout, which registering a program sets up, so
// registration comes before the fill. The material test reads current vertex attributes instead
// and needs no buffer.
std::uint32_t boolWord(bool b) { return b ? 0xFFFFFFFFu : 0u; }

// The bytes of a and b that differ outside [begin, end).
std::string changesOutside(const Bytes& a, const Bytes& b, int begin, int end)
{
    // Comes first because the loop indexes b by the size of a. An empty result means no change;
    // otherwise it lists the byte indices, such as " 5 6". Callers pass 0, 0 as an empty range to
    // compare the whole buffer.
    if (a.size() != b.size()) return "sizes differ";
    std::string out;
    for (int i = 0; i < static_cast<int>(a.size()); ++i)
        if ((i < begin || i >= end) && a[i] != b[i]) out += " " + std::to_string(i);
    return out;
}

// Checks the 32-bit words of one member at base + offset. A member the layout lacks
// (offset < 0) is not checked.
void expectWords(const Bytes& buf, int base, int offset, std::vector<std::uint32_t> words, const char* what)
{
    if (offset < 0) return;
    // Word i lies 4 * i bytes into the member, so a vec3 at offset 16 is read at base + 16, 20 and
    // 24.
    for (size_t i = 0; i < words.size(); ++i)
        EXPECT_EQ(wordAt(buf, base + offset + 4 * static_cast<int>(i)), words[i]) << what << " word " << i;
}

std::vector<std::uint32_t> vec3Words(const Vec3& v)
{
    // The components are narrowed to float before their bits are taken, so 0.1 is expected as the
    // nearest float, with no tolerance.
    return {bitsOf(static_cast<float>(v.x)), bitsOf(static_cast<float>(v.y)), bitsOf(static_cast<float>(v.z))};
}

void expectGlobal(const Bytes& buf, const phGlobalData& g)
{
    const int* at = phUbo::layout.globalOffsets;
    expectWords(buf, 0, at[0], vec3Words(g.GlobalAmbientColor), "GlobalAmbientColor");
    // The cast keeps the bit pattern of a negative count: -3 is expected as 0xFFFFFFFD.
    expectWords(buf, 0, at[1], {static_cast<std::uint32_t>(g.NumLights)}, "NumLights");
    expectWords(buf, 0, at[2], {boolWord(g.LocalViewer)}, "LocalViewer");
    expectWords(buf, 0, at[3], {boolWord(g.EnableEmissive)}, "EnableEmissive");
    expectWords(buf, 0, at[4], {boolWord(g.EnableDiffuse)}, "EnableDiffuse");
    expectWords(buf, 0, at[5], {boolWord(g.EnableAmbient)}, "EnableAmbient");
    expectWords(buf, 0, at[6], {boolWord(g.EnableSpecular)}, "EnableSpecular");
    expectWords(buf, 0, at[7], {boolWord(g.UseHalfwayVector)}, "UseHalfwayVector");
}

// The members of one light element starting at byte base of the buffer.
void expectLight(const Bytes& buf, int base, const phLightData& l)
{
    // These offsets count from the start of an element, so the same table serves any light once
    // base is added.
    const int* at = phUbo::layout.lightOffsets;
    expectWords(buf, base, at[phLightIsEnabled], {boolWord(l.IsEnabled)}, "IsEnabled");
    expectWords(buf, base, at[phLightIsAttenuated], {boolWord(l.IsAttenuated)}, "IsAttenuated");
    expectWords(buf, base, at[phLightIsSpotLight], {boolWord(l.IsSpotLight)}, "IsSpotLight");
    expectWords(buf, base, at[phLightIsDirectional], {boolWord(l.IsDirectional)}, "IsDirectional");
    expectWords(buf, base, at[phLightPosition], vec3Words(l.Position), "Position");
    expectWords(buf, base, at[phLightAmbientColor], vec3Words(l.AmbientColor), "AmbientColor");
    expectWords(buf, base, at[phLightDiffuseColor], vec3Words(l.DiffuseColor), "DiffuseColor");
    expectWords(buf, base, at[phLightSpecularColor], vec3Words(l.SpecularColor), "SpecularColor");
    expectWords(buf, base, at[phLightSpotDirection], vec3Words(l.SpotDirection), "SpotDirection");
    expectWords(buf, base, at[phLightSpotCosCutoff], {bitsOf(l.SpotCosCutoff)}, "SpotCosCutoff");
    expectWords(buf, base, at[phLightSpotExponent], {bitsOf(l.SpotExponent)}, "SpotExponent");
    expectWords(buf, base, at[phLightConstantAttenuation], {bitsOf(l.ConstantAttenuation)}, "ConstantAttenuation");
    expectWords(buf, base, at[phLightLinearAttenuation], {bitsOf(l.LinearAttenuation)}, "LinearAttenuation");
    expectWords(buf, base, at[phLightQuadraticAttenuation], {bitsOf(l.QuadraticAttenuation)}, "QuadraticAttenuation");
}

// A light whose every member differs from the defaults and from its neighbours; the scalars
// include values that only survive a bit-exact copy.
phLightData busyLight()
{
    phLightData l;
    l.IsEnabled = true;
    l.IsAttenuated = false;
    l.IsSpotLight = true;
    l.IsDirectional = false;
    l.Position = Vec3(1.5, -2.25, 0.1);
    l.AmbientColor = Vec3(0.2, 0.3, 0.4);
    l.DiffuseColor = Vec3(0.5, 0.6, 0.7);
    l.SpecularColor = Vec3(0.8, 0.9, 1.0);
    l.SpotDirection = Vec3(0.0, -0.6, -0.8);
    l.SpotCosCutoff = 0.95f;
    // Negative zero equals 0.0f in a float comparison, but its word is 0x80000000, so the check by
    // bits can tell them apart.
    l.SpotExponent = -0.0f;
    l.ConstantAttenuation = 1e-40f;  // subnormal
    l.LinearAttenuation = 3.4e38f;
    l.QuadraticAttenuation = 0.1f;
    return l;
}

using GlobalRecord = UboFixture;
using LightRecord = UboFixture;
using MaterialRecord = UboFixture;

TEST_F(GlobalRecord, DefaultsAndSetValuesLoadAtTheirOffsetsOnly)
{
    RegisteredProgram();
    phGlobalData fresh;
    phGlobalData odd;  // alternating switches catch two neighbours swapped
    odd.GlobalAmbientColor = Vec3(0.1, 0.2, 0.3);
    odd.NumLights = 4;
    odd.LocalViewer = true;
    odd.EnableEmissive = false;
    odd.EnableDiffuse = true;
    odd.EnableAmbient = false;
    odd.EnableSpecular = true;
    odd.UseHalfwayVector = false;
    phGlobalData even = odd;
    even.GlobalAmbientColor = Vec3(-1.0, 1e-3, 65536.5);
    even.NumLights = -3;
    even.LocalViewer = false;
    even.EnableEmissive = true;
    even.EnableDiffuse = false;
    even.EnableAmbient = true;
    even.EnableSpecular = false;
    even.UseHalfwayVector = true;

    const struct {
        const char* name;
        phGlobalData record;
    } cases[] = {{"default", fresh}, {"odd switches on", odd}, {"even switches on", even}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh pattern for each record keeps a value left by the previous case from passing as
        // a new upload.
        const Bytes before = FillBuffer();
        c.record.LoadIntoUbo();
        ASSERT_TRUE(takeGlErrors().empty());
        const Bytes after = ReadBuffer();
        expectGlobal(after, c.record);
        // The global image starts at byte 0, so everything from globalSize on, the lights
        // included, has to keep the pattern. Padding inside the image may change.
        EXPECT_EQ(changesOutside(before, after, 0, phUbo::layout.globalSize), "");
    }
}

TEST_F(LightRecord, DefaultLightLoadsDisabledPointingDownZ)
{
    RegisteredProgram();
    // The pattern has at most one zero byte in any 256 in a row, so a zero word found afterwards
    // must come from the load.
    FillBuffer();
    phLightData().LoadIntoUbo(0);
    ASSERT_TRUE(takeGlErrors().empty());
    const Bytes after = ReadBuffer();
    const int base = phUbo::layout.lightOffset;
    const int* at = phUbo::layout.lightOffsets;
    for (int k : {phLightIsEnabled, phLightIsAttenuated, phLightIsSpotLight, phLightIsDirectional})
        EXPECT_EQ(wordAt(after, base + at[k]), 0u) << "switch " << k;
    EXPECT_EQ(floatAt(after, base + at[phLightSpotDirection]), 0.0f);
    EXPECT_EQ(floatAt(after, base + at[phLightSpotDirection] + 4), 0.0f);
    EXPECT_EQ(floatAt(after, base + at[phLightSpotDirection] + 8), -1.0f);
    EXPECT_EQ(floatAt(after, base + at[phLightConstantAttenuation]), 1.0f);
    // The literal values above pin down the defaults themselves; this call compares against
    // another default record and so covers the remaining members.
    expectLight(after, base, phLightData());
}

TEST_F(LightRecord, LightTwoChangesOnlyItsOwnElement)
{
    RegisteredProgram();
    const Bytes before = FillBuffer();
    const phLightData light = busyLight();
    light.LoadIntoUbo(2);
    ASSERT_TRUE(takeGlErrors().empty());
    const Bytes after = ReadBuffer();
    // Element 2 starts two strides after the array does. The range up to the next stride is the
    // only part allowed to change, which puts lights 1 and 3 and the global image under the check.
    const int begin = phUbo::layout.lightOffset + 2 * phUbo::layout.stride;
    expectLight(after, begin, light);
    EXPECT_EQ(changesOutside(before, after, begin, begin + phUbo::layout.stride), "");
}

TEST_F(LightRecord, IndexOutsideTheArrayChangesNothing)
{
    RegisteredProgram();
    // The first two are the nearest misses on either side. With the extreme values, multiplying
    // the index by the stride would overflow an int, so the range has to be checked before an
    // offset is computed.
    for (int index : {-1, phMaxLights, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(index);
        const Bytes before = FillBuffer();
        busyLight().LoadIntoUbo(index);
        EXPECT_TRUE(takeGlErrors().empty());
        EXPECT_EQ(changesOutside(before, ReadBuffer(), 0, 0), "");
    }
}

TEST_F(LightRecord, ShortArrayAfterFailedCheckTakesOnlyTheLightsItHolds)
{
    BlockShape shape;
    shape.lightCount = 7;
    const GLuint program = Program(shape);
    ASSERT_NE(program, 0u);
    captureStderr([&] { EXPECT_FALSE(phRegisterShaderProgram(program)); });
    // Registration reports failure but still leaves a buffer sized for the 7 declared elements.
    // The steps below depend on that size: index 7 would be valid in the expected array of 8, and
    // here it lies exactly at the end of the buffer.
    ASSERT_EQ(static_cast<int>(ReadBuffer().size()), phUbo::layout.lightOffset + 7 * std140Stride);

    const Bytes before = FillBuffer();
    const phLightData light = busyLight();
    light.LoadIntoUbo(7);  // would lie past the end of the buffer
    EXPECT_TRUE(takeGlErrors().empty());
    EXPECT_EQ(changesOutside(before, ReadBuffer(), 0, 0), "");

    // Index 6 is the last element that fits, which shows that the limit does not also shut out a
    // light the buffer can hold.
    light.LoadIntoUbo(6);
    EXPECT_TRUE(takeGlErrors().empty());
    const Bytes after = ReadBuffer();
    const int begin = phUbo::layout.lightOffset + 6 * std140Stride;
    expectLight(after, begin, light);
    EXPECT_EQ(changesOutside(before, after, begin, begin + std140Stride), "");
}

TEST_F(LightRecord, LoadersBeforeAnyRegistrationDoNothing)
{
    // A buffer of the caller's own, bound where the loaders would upload.
    GLuint own = 0;
    glGenBuffers(1, &own);
    glBindBuffer(GL_UNIFORM_BUFFER, own);
    // No data is passed, so the contents are undefined until FillBuffer has written the pattern
    // over the full size.
    glBufferData(GL_UNIFORM_BUFFER, 2048, nullptr, GL_STATIC_DRAW);
    const Bytes before = FillBuffer(own);
    glBindBuffer(GL_UNIFORM_BUFFER, own);
    // Empties the error queue so that the check after the loaders sees only errors they raised.
    takeGlErrors();

    phGlobalData().LoadIntoUbo();
    busyLight().LoadIntoUbo(0);
    EXPECT_TRUE(takeGlErrors().empty());
    GLint bound = 0;
    // The binding is compared as well as the bytes, since a loader that bound something else would
    // leave this buffer's contents intact and go unnoticed.
    glGetIntegerv(GL_UNIFORM_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(own));
    EXPECT_EQ(changesOutside(before, ReadBuffer(own), 0, 0), "");
    EXPECT_FALSE(phUbo::Ready());
    glDeleteBuffers(1, &own);
}

// Image and light element boundaries: bytes outside them must not change.
std::string changesOutsideImages(const Bytes& before, const Bytes& after, int lightIndex)
{
    Bytes a = before, b = after;
    const phUboLayout& L = phUbo::layout;
    const int lightBegin = L.lightOffset + lightIndex * L.stride;
    // changesOutside accepts one allowed range and two are needed here. Zeroing the global image
    // and the one light element in both copies makes them equal there, and the byte indices
    // reported for the rest stay true.
    for (int i = 0; i < static_cast<int>(a.size()); ++i)
        if (i < L.globalSize || (i >= lightBegin && i < lightBegin + L.stride)) a[i] = b[i] = 0;
    return changesOutside(a, b, 0, 0);
}

TEST_F(LightRecord, MembersTheDriverDoesNotReportAreSkipped)
{
    BlockShape shape;
    // One member is left out of each block, so both loaders meet an offset of -1.
    shape.droppedMembers = {"UseHalfwayVector", "QuadraticAttenuation"};
    const GLuint program = Program(shape);
    ASSERT_NE(program, 0u);
    ASSERT_TRUE(phRegisterShaderProgram(program));  // the array itself is still sound
    ASSERT_EQ(phUbo::layout.globalOffsets[phGlobalUseHalfwayVector], -1);
    ASSERT_EQ(phUbo::layout.lightOffsets[phLightQuadraticAttenuation], -1);

    // A write at offset -1 would spill into the first member of each image.
    phGlobalData global;
    // A 4-byte write at -1 would cover bytes 0 to 2 of the image. In little-endian order 0.5f is
    // 00 00 00 3F, so an all-ones switch would turn it into 0x3FFFFFFF and fail the check of
    // GlobalAmbientColor.
    global.GlobalAmbientColor = Vec3(0.5, 0.25, 0.125);
    global.NumLights = 2;
    global.UseHalfwayVector = true;
    phLightData light = busyLight();
    // False is a zero word, and 0.1f has no zero byte, so stray bytes of QuadraticAttenuation
    // landing on this switch would show.
    light.IsEnabled = false;
    light.QuadraticAttenuation = 0.1f;

    const Bytes before = FillBuffer();
    global.LoadIntoUbo();
    light.LoadIntoUbo(1);
    ASSERT_TRUE(takeGlErrors().empty());
    const Bytes after = ReadBuffer();
    expectGlobal(after, global);
    expectLight(after, phUbo::layout.lightOffset + phUbo::layout.stride, light);
    EXPECT_EQ(changesOutsideImages(before, after, 1), "");
}

TEST_F(LightRecord, MembersRunningPastTheirImageAreSkipped)
{
    RegisteredProgram();
    // L refers to the live layout that the loaders read, so the offsets changed below take effect
    // at once; sound keeps the values to put back.
    phUboLayout& L = phUbo::layout;
    const phUboLayout sound = L;

    // EnableSpecular two bytes short of the end of the global image, SpotDirection
    // (12 bytes) four bytes short of the end of a light image.
    L.globalOffsets[phGlobalEnableSpecular] = L.globalSize - 2;
    // Twelve bytes from stride - 4 would end at stride + 8, which is 8 bytes into the following
    // element.
    L.lightOffsets[phLightSpotDirection] = L.stride - 4;
    phGlobalData global;
    global.GlobalAmbientColor = Vec3(0.5, 0.25, 0.125);
    global.NumLights = 2;
    global.LocalViewer = true;
    global.EnableSpecular = true;
    // Kept false, and QuadraticAttenuation below kept at zero, so that a proper load of either
    // cannot put a nonzero word at the image tail, where zero is expected.
    global.UseHalfwayVector = false;
    phLightData light = busyLight();
    light.SpotDirection = Vec3(0.6, 0.0, -0.8);
    light.QuadraticAttenuation = 0.0f;

    const Bytes before = FillBuffer();
    global.LoadIntoUbo();
    light.LoadIntoUbo(1);
    ASSERT_TRUE(takeGlErrors().empty());
    const Bytes after = ReadBuffer();
    // The checks below look members up through the layout, so the true offsets have to be back
    // before the comparison starts.
    L = sound;

    // The skipped members leave zeros at their own slots and nothing at the image tails;
    // every other member loaded.
    phGlobalData expectedGlobal = global;
    // Zero is expected here although the record holds true and the buffer held the pattern: the
    // image is uploaded whole, including the slot of a member that was skipped.
    expectedGlobal.EnableSpecular = false;
    expectGlobal(after, expectedGlobal);
    phLightData expectedLight = light;
    expectedLight.SpotDirection = Vec3(0.0, 0.0, 0.0);
    const int lightBegin = L.lightOffset + L.stride;
    expectLight(after, lightBegin, expectedLight);
    // Had the first two bytes of the true switch been written at globalSize - 2, this word would
    // read 0xFFFF0000 on a little-endian machine.
    EXPECT_EQ(wordAt(after, L.globalSize - 4), 0u) << "tail of the global image";
    EXPECT_EQ(wordAt(after, lightBegin + L.stride - 4), 0u) << "tail of the light image";
    EXPECT_EQ(changesOutsideImages(before, after, 1), "");
}

TEST_F(MaterialRecord, LoadsIntoAttributesThreeToEight)
{
    phMaterialData m;
    m.EmissiveColor = Vec3(0.1, 0.2, 0.3);
    m.AmbientColor = Vec3(0.4, 0.5, 0.6);
    m.DiffuseColor = Vec3(0.7, 0.8, 0.9);
    // Values below 0 and above 1 show that the colour reaches the attribute unclamped.
    m.SpecularColor = Vec3(1.0, -1.0, 2.5);
    m.SpecularExponent = 32.5f;
    // True runs first, so the second pass also shows that a 1 left in attribute 8 is overwritten
    // by 0.
    for (bool flag : {true, false}) {
        SCOPED_TRACE(flag ? "flag true" : "flag false");
        m.MaterialFlag = flag;
        m.LoadIntoAttribs();
        ASSERT_TRUE(takeGlErrors().empty());

        const Vec3 colours[4] = {m.EmissiveColor, m.AmbientColor, m.DiffuseColor, m.SpecularColor};
        // Row a - 3 belongs to attribute a. Components that a load does not supply take GL's
        // defaults of 0 for y and z and 1 for w, which is why the scalar rows end in 0, 0, 1.
        const float expected[6][4] = {
            {float(colours[0].x), float(colours[0].y), float(colours[0].z), 1.0f},
            {float(colours[1].x), float(colours[1].y), float(colours[1].z), 1.0f},
            {float(colours[2].x), float(colours[2].y), float(colours[2].z), 1.0f},
            {float(colours[3].x), float(colours[3].y), float(colours[3].z), 1.0f},
            {32.5f, 0.0f, 0.0f, 1.0f},
            {flag ? 1.0f : 0.0f, 0.0f, 0.0f, 1.0f},
        };
        for (GLuint a = 3; a <= 8; ++a) {
            // No expected row contains -9, so a query that writes nothing cannot pass.
            GLfloat v[4] = {-9, -9, -9, -9};
            glGetVertexAttribfv(a, GL_CURRENT_VERTEX_ATTRIB, v);
            for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i], expected[a - 3][i]) << "attribute " << a << "[" << i << "]";
        }
        EXPECT_TRUE(takeGlErrors().empty());
    }
}

}  // namespace
