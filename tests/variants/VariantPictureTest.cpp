// The lighting as the demo draws it, through its program variants, against the light loop as it
// stood before the variants (tests/variants/fixtures/LumaKitBefore.glsl): every combination of the
// E, A, D, S and V keys and the halfway vector, for several sets of lights of every kind, pixel
// for pixel on the real context. The general program (what draws a state whose variant cannot
// be used) is held to the same pictures.
#include "geometry/GlGeomSphere.h"
#include "lighting/LumaKit.h"
#include "lighting/phLightingRecords.h"
#include "math/Mat4.h"
#include "render/ProgramSelect.h"
#include "render/VertexAttribs.h"
#include "shaders/GlShaderMgr.h"
#include "tests/assets/DemoPrograms.h"
#include "tests/assets/QuadScene.h"
#include "tests/support/GlTestContext.h"
#include "variants/ProgramVariants.h"
#include "variants/VariantDefines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int viewSize = 96;

// The variants compute the same operations in the same order as the old loop, but once the
// switches are constants the compiler unrolls the loop and may fuse a multiply and an add that
// the old loop rounded apart. Measured over the 4 x 64 cases below: the general program
// matches the old loop exactly everywhere; a variant differs in at most one pixel of 9216 by
// 1/255, in 9 of the 256 cases. Allowed: 1/255 in at most 2 pixels; the general program exact.
constexpr int variantDifference = 1;
constexpr int variantPixels = 2;

struct LightSet {
    const char* name;
    std::function<void(phGlobalData&, phLightData (&)[phMaxLights])> make;
};
void PrintTo(const LightSet& s, std::ostream* os) { *os << s.name; }

// The demo's kinds of light around the test view (eye space, the quad at z = -4): three
// coloured point lights above and a white spot light aimed at the middle, as the scene has them.
void sceneLights(phGlobalData& g, phLightData (&lights)[phMaxLights])
{
    g.GlobalAmbientColor = {0.1, 0.1, 0.1};
    g.NumLights = 4;
    const Vec3 positions[3] = {{-3, 3, 0}, {0, 3, -1}, {3, 3, 0}};
    const Vec3 diffuse[3] = {{0.8, 0.8, 0.8}, {0.7, 0.7, 0.2}, {0.3, 0.5, 0.5}};
    for (int i = 0; i < 3; ++i) {
        lights[i].IsEnabled = true;
        lights[i].Position = positions[i];
        lights[i].AmbientColor = {0.2, 0.2 * i, 0.1};
        lights[i].DiffuseColor = diffuse[i];
        lights[i].SpecularColor = {0.9, 0.8, 0.6 + 0.1 * i};
    }
    lights[3].IsEnabled = true;
    lights[3].IsSpotLight = true;
    lights[3].Position = {0.5, 0.5, 0};
    lights[3].SpotDirection = {-0.1, -0.1, -1};
    lights[3].DiffuseColor = {0.6, 0.6, 0.6};
    lights[3].SpecularColor = {0.5, 0.5, 0.5};
    lights[3].SpotCosCutoff = 0.97f;
    lights[3].SpotExponent = 1.0f;
}

const LightSet lightSets[] = {
    {"SceneLights", sceneLights},
    {"AttenuatedDirectionalAndOffLights", [](phGlobalData& g, phLightData (&lights)[phMaxLights]) {
         sceneLights(g, lights);
         lights[0].IsAttenuated = true;
         lights[0].ConstantAttenuation = 0.5f;
         lights[0].LinearAttenuation = 0.2f;
         lights[0].QuadraticAttenuation = 0.05f;
         lights[1].IsDirectional = true;
         lights[1].IsAttenuated = true;      // not attenuated: directional
         lights[1].Position = {0.3, 0.6, 1.0};
         lights[2].IsEnabled = false;
         lights[3].SpotExponent = 0.0f;      // the cone alone
         lights[3].IsAttenuated = true;
         lights[3].QuadraticAttenuation = 0.1f;
     }},
    {"EightLightsOfEveryKind", [](phGlobalData& g, phLightData (&lights)[phMaxLights]) {
         sceneLights(g, lights);
         g.NumLights = 8;
         for (int i = 4; i < phMaxLights; ++i) {
             lights[i] = lights[i - 4];
             lights[i].Position = {-2.0 + i * 0.4, -2.5, 1.0};
             lights[i].DiffuseColor = {0.2, 0.15, 0.1 * (i - 3)};
         }
         lights[4].IsAttenuated = true;
         lights[4].LinearAttenuation = 0.3f;
         lights[5].IsEnabled = false;
         lights[6].IsDirectional = true;
         lights[6].Position = {-0.5, 0.2, 1.0};
         lights[7].IsSpotLight = true;
         lights[7].IsDirectional = true;     // a spot at infinity: cone around its axis
         lights[7].Position = {0, 0, 1};
         lights[7].SpotDirection = {0, 0, -1};
         lights[7].SpotCosCutoff = 0.5f;
         lights[7].SpotExponent = 4.0f;
     }},
    {"FewerLightsThanLoaded", [](phGlobalData& g, phLightData (&lights)[phMaxLights]) {
         sceneLights(g, lights);
         g.NumLights = 2;
     }},
};

// The wall material of the demo, with some emission so that the E key shows.
phMaterialData testMaterial()
{
    phMaterialData m;
    m.EmissiveColor = {0.15, 0.05, 0.0};
    m.AmbientColor = {0.3, 0.3, 0.3};
    m.DiffuseColor = {0.7, 0.7, 0.7};
    m.SpecularColor = {0.9, 0.9, 0.9};
    m.SpecularExponent = 40.0f;
    return m;
}

// The old light loop with the demo's other blocks: fragmentShader_PhongPhong,
// calcPhongLightingBefore, applyTextureMap.
GLuint oldProgram()
{
    static GLuint program = 0;
    if (program) return program;
    if (!GlShaderMgr::LoadShaderSource(LITSCENE_OLD_LIGHTING_FIXTURE)) return 0;
    const char* blocks[] = {"fragmentShader_PhongPhong", "calcPhongLightingBefore", "applyTextureMap"};
    const GLuint shaders[] = {demoPrograms().vertexShader, GlShaderMgr::CompileShader(3, blocks)};
    program = GlShaderMgr::LinkProgram(2, shaders);
    if (program && !phRegisterRebuiltProgram(program)) program = 0;
    return program;
}

GLuint testTexture()
{
    static GLuint texture = 0;
    if (texture) return texture;
    const unsigned char texels[2][2][3] = {{{255, 160, 60}, {90, 200, 255}}, {{40, 255, 120}, {230, 120, 170}}};
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

// The tilted quad (textured) and a sphere in front of it (untextured), drawn with the current
// program into a new framebuffer.
std::vector<unsigned char> drawPicture(GLuint program)
{
    static GlGeomSphere sphere(24, 16);
    if (!sphere.IsUpToDate()) sphere.BuildBuffers(attribPosition, attribNormal, attribTexCoords);
    TestFramebuffer framebuffer(viewSize, viewSize);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, testTexture());
    glUniform1i(glGetUniformLocation(program, "theTextureMap"), 0);
    glUniform1i(glGetUniformLocation(program, "applyTexture"), 1);
    drawQuad(QuadPose::Tilted);
    glUniform1i(glGetUniformLocation(program, "applyTexture"), 0);
    Mat4 modelview;
    modelview.SetIdentity();
    modelview.Translate(0.6, -0.4, -3.2);
    modelview.Scale(0.9);
    float f[16];
    glUniformMatrix4fv(glGetUniformLocation(program, "modelviewMatrix"), 1, GL_FALSE, modelview.ToFloatArray(f));
    sphere.Draw();
    glDisable(GL_DEPTH_TEST);
    return framebuffer.ReadRgba();
}

struct Difference {
    int pixels = 0;     // pixels with any channel different
    int largest = 0;    // in 1/255 steps
};
Difference compare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    Difference d;
    for (size_t i = 0; i < a.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a[i + c] - b[i + c]));
        d.pixels += worst > 0;
        d.largest = std::max(d.largest, worst);
    }
    return d;
}

class VariantPictures : public testing::TestWithParam<LightSet> {
protected:
    void SetUp() override
    {
        REQUIRE_GL_CONTEXT();
        const DemoPrograms& programs = demoPrograms();
        ASSERT_TRUE(programs.registeredPhong) << programs.diagnostics;
        ASSERT_NE(oldProgram(), 0u);
        resetProgramVariantsState();
        const char* blocks[] = {"fragmentShader_PhongPhong", "calcPhongLighting", "applyTextureMap"};
        registerProgramVariants(programs.phongProgram, programs.vertexShader, 3, blocks);
        materialColors = testMaterial();
    }
    void TearDown() override
    {
        if (acquireGlContext()) forgetProgramVariants(demoPrograms().phongProgram);
        setProgramVariantHook(nullptr);
    }
    phMaterialData materialColors;
};

TEST_P(VariantPictures, EveryKeyCombinationMatchesTheOldLightLoop)
{
    const GLuint phong = demoPrograms().phongProgram;
    phGlobalData global;
    phLightData lights[phMaxLights];
    GetParam().make(global, lights);
    for (int i = 0; i < phMaxLights; ++i) lights[i].LoadIntoUbo(i);
    materialColors.LoadIntoAttribs();
    for (int keys = 0; keys < 64; ++keys) {
        global.EnableEmissive = keys & 1;
        global.EnableAmbient = keys & 2;
        global.EnableDiffuse = keys & 4;
        global.EnableSpecular = keys & 8;
        global.LocalViewer = keys & 16;
        global.UseHalfwayVector = keys & 32;
        global.LoadIntoUbo();
        SCOPED_TRACE("E " + std::to_string(keys & 1) + ", A " + std::to_string(keys >> 1 & 1) + ", D " +
                     std::to_string(keys >> 2 & 1) + ", S " + std::to_string(keys >> 3 & 1) + ", V " +
                     std::to_string(keys >> 4 & 1) + ", halfway " + std::to_string(keys >> 5 & 1));

        glUseProgram(oldProgram());
        const std::vector<unsigned char> before = drawPicture(oldProgram());
        glUseProgram(phong);
        const std::vector<unsigned char> general = drawPicture(phong);
        selectProgram(phong);
        const GLuint drawn = selectedDrawProgram();
        const std::vector<unsigned char> variant = drawPicture(drawn);
        // The number-of-lights variant, which draws whatever a panel switch arranges.
        forceVariantMember(VariantMember::Count);
        selectProgram(phong);
        const GLuint countVariant = selectedDrawProgram();
        const std::vector<unsigned char> counted = drawPicture(countVariant);
        // The any-number variant, which draws after a light is added or removed.
        forceVariantMember(VariantMember::AnyCount);
        selectProgram(phong);
        const GLuint anyVariant = selectedDrawProgram();
        const std::vector<unsigned char> anyCounted = drawPicture(anyVariant);
        forceVariantMember(VariantMember::Chosen);
        EXPECT_TRUE(takeGlErrors().empty());

        // Built at the first selection: the arrangement's variant for the halfway vector as it
        // was then (off), the number-of-lights variant once the halfway vector is on. A key
        // builds nothing.
        EXPECT_NE(drawn, phong);
        EXPECT_NE(countVariant, phong);
        EXPECT_NE(anyVariant, phong);
        EXPECT_EQ(drawn == countVariant, global.UseHalfwayVector);
        EXPECT_EQ(programVariantCount(), 3);

        const Difference g = compare(general, before), v = compare(variant, before), c = compare(counted, before),
                         n = compare(anyCounted, before);
        EXPECT_EQ(g.largest, 0) << g.pixels << " pixels differ (general program)";
        EXPECT_LE(v.largest, variantDifference) << v.pixels << " pixels differ (variant)";
        EXPECT_LE(v.pixels, variantPixels) << "by up to " << v.largest << "/255 (variant)";
        EXPECT_LE(c.largest, variantDifference) << c.pixels << " pixels differ (number-of-lights variant)";
        EXPECT_LE(c.pixels, variantPixels) << "by up to " << c.largest << "/255 (number-of-lights variant)";
        EXPECT_LE(n.largest, variantDifference) << n.pixels << " pixels differ (any-number variant)";
        EXPECT_LE(n.pixels, variantPixels) << "by up to " << n.largest << "/255 (any-number variant)";
        int lit = 0;
        for (size_t i = 0; i < before.size(); i += 4) lit += before[i] + before[i + 1] + before[i + 2] > 0;
        if (global.EnableEmissive || global.EnableAmbient) {
            EXPECT_GT(lit, viewSize * viewSize / 2);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LightSets, VariantPictures, testing::ValuesIn(lightSets),
                         [](const testing::TestParamInfo<LightSet>& info) { return std::string(info.param.name); });

// Which program draws: keys keep the arrangement's variant, a panel switch of a light's kind
// falls to the number-of-lights variant and a change of that number to the any-number variant,
// with nothing built; a loaded setup builds for its lights. (Uses the fixture's set-up only.)
using VariantChoice = VariantPictures;

// The scene's start lights, loaded into the uniform buffer; a test changes and reloads them.
struct SceneLightsInBuffer {
    phGlobalData global;
    phLightData lights[phMaxLights];
    SceneLightsInBuffer()
    {
        sceneLights(global, lights);
        for (int i = 0; i < phMaxLights; ++i) lights[i].LoadIntoUbo(i);
        global.LoadIntoUbo();
    }
};

TEST_F(VariantChoice, OnlyALoadedSetupBuildsAProgram)
{
    const GLuint phong = demoPrograms().phongProgram;
    SceneLightsInBuffer start;
    phGlobalData& global = start.global;
    phLightData* lights = start.lights;
    const auto drawn = [&] {
        selectProgram(phong);
        return selectedDrawProgram();
    };
    const GLuint arrangement = drawn();
    EXPECT_NE(arrangement, phong);
    EXPECT_EQ(programVariantCount(), 1) << "the first frame builds only the member it draws";
    EXPECT_TRUE(variantBuildsWaiting()) << "the warm-up is still to come";
    // The warm-up builds the other two, each at its first draw.
    const auto drawPhong = [] { selectProgram(demoPrograms().phongProgram); };
    while (warmUpProgramVariants(drawPhong)) {
    }
    EXPECT_EQ(programVariantCount(), 3);
    EXPECT_EQ(drawn(), arrangement);

    // Every key: lights on and off, the four terms, the local viewer.
    lights[1].IsEnabled = false;
    lights[1].LoadIntoUbo(1);
    global.EnableSpecular = false;
    global.EnableEmissive = false;
    global.LocalViewer = true;
    global.LoadIntoUbo();
    EXPECT_EQ(drawn(), arrangement);

    lights[0].IsSpotLight = true;           // the panel's kind of light 0
    lights[0].LoadIntoUbo(0);
    const GLuint counted = drawn();
    EXPECT_NE(counted, arrangement);
    EXPECT_NE(counted, phong);
    global.NumLights = 3;                   // the panel removes a light
    global.LoadIntoUbo();
    const GLuint anyCount = drawn();
    EXPECT_NE(anyCount, counted);
    EXPECT_NE(anyCount, arrangement);
    EXPECT_NE(anyCount, phong);
    EXPECT_EQ(programVariantCount(), 3) << "no switch builds a program";

    // A setup with the new arrangement: its variant is built at the next selection, and drawn;
    // the old ones are deleted, and its number-of-lights variant follows at its first draw.
    rebuildProgramVariants();
    const GLuint rebuilt = drawn();
    EXPECT_NE(rebuilt, phong);
    EXPECT_NE(rebuilt, anyCount);
    EXPECT_EQ(programVariantCount(), 2);
    EXPECT_FALSE(glIsProgram(arrangement));
    EXPECT_FALSE(glIsProgram(counted));
    EXPECT_TRUE(glIsProgram(anyCount)) << "the same text for every setup";
    // Loaded again unchanged: the same programs stay.
    rebuildProgramVariants();
    EXPECT_EQ(drawn(), rebuilt);
    EXPECT_TRUE(takeGlErrors().empty());
}

// The warm-up draws the scene once a call, each of the four members and the four view programs
// in both culling states, the current state first, restores the culling and is done until the
// next build.
GLuint warmedProgram = 0;
bool warmedCulling = false;
TEST_F(VariantChoice, TheWarmUpDrawsEveryMemberInBothCullingStates)
{
    const GLuint phong = demoPrograms().phongProgram;
    const SceneLightsInBuffer start;
    const auto draw = [] {
        selectProgram(demoPrograms().phongProgram);
        warmedProgram = selectedDrawProgram();
        warmedCulling = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
    };
    EXPECT_FALSE(warmUpProgramVariants(draw)) << "nothing built yet";
    selectProgram(phong);
    const GLuint arrangement = selectedDrawProgram();
    forceVariantMember(VariantMember::Count);
    selectProgram(phong);
    const GLuint counted = selectedDrawProgram();
    forceVariantMember(VariantMember::AnyCount);
    selectProgram(phong);
    const GLuint anyCount = selectedDrawProgram();
    const auto drawnBy = [phong](VariantMember member) {
        forceVariantMember(member);
        selectProgram(phong);
        forceVariantMember(VariantMember::Chosen);
        return selectedDrawProgram();
    };
    const GLuint view = drawnBy(VariantMember::View), perVertex = drawnBy(VariantMember::ViewPerVertex);
    const GLuint viewAny = drawnBy(VariantMember::ViewAnyCount);
    const GLuint perVertexAny = drawnBy(VariantMember::ViewPerVertexAnyCount);
    const std::set<GLuint> distinct = {arrangement, counted, anyCount, phong, view, perVertex, viewAny, perVertexAny};
    EXPECT_EQ(distinct.size(), 8u) << "every member a program of its own";

    glEnable(GL_CULL_FACE);
    const GLuint programs[16] = {arrangement, arrangement, counted,  counted,  anyCount, anyCount, phong,        phong,
                                 view,        view,        perVertex, perVertex, viewAny, viewAny,  perVertexAny, perVertexAny};
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(variantBuildsWaiting());
        warmedProgram = 0;
        EXPECT_TRUE(warmUpProgramVariants(draw)) << "call " << i;
        EXPECT_EQ(warmedProgram, programs[i]) << "call " << i;
        EXPECT_EQ(warmedCulling, i % 2 == 0) << "call " << i;
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE)) << "call " << i;
        selectProgram(phong);
        EXPECT_EQ(selectedDrawProgram(), arrangement) << "the choice is back after call " << i;
    }
    EXPECT_FALSE(variantBuildsWaiting());
    EXPECT_FALSE(warmUpProgramVariants(draw));
    glDisable(GL_CULL_FACE);
    EXPECT_TRUE(takeGlErrors().empty());
}

// The variants' texts: one text for arrangements that light alike and for every state of the
// keys' switches, another for any arrangement that matters.
TEST(VariantDefines, OnlyWhatNoKeyChangesIsFixed)
{
    phGlobalData g;
    phLightData lights[phMaxLights];
    g.NumLights = 3;
    lights[0].IsEnabled = true;
    lights[1].IsSpotLight = true;
    const std::string base = variantDefines(g, lights);
    EXPECT_NE(base.find("#define phNumLights 3\n"), std::string::npos) << base;
    EXPECT_NE(base.find("const bool phSpotLightList[3] = bool[3](false, true, false);\n#define phSpotLight(i) phSpotLightList[i]\n"),
              std::string::npos) << base;
    EXPECT_NE(base.find("#define phLightOn(i) Lights[i].IsEnabled\n"), std::string::npos) << base;
    EXPECT_NE(base.find("#define phSpecularOn EnableSpecular\n"), std::string::npos) << base;
    phGlobalData none = g;
    none.NumLights = 0;
    EXPECT_NE(variantDefines(none, lights).find("#define phSpotLight(i) false\n"), std::string::npos);

    phGlobalData keys = g;                  // every key's switch
    keys.EnableEmissive = keys.EnableAmbient = keys.EnableDiffuse = keys.EnableSpecular = false;
    keys.LocalViewer = true;
    phLightData same[phMaxLights];
    for (int i = 0; i < phMaxLights; ++i) same[i] = lights[i];
    same[0].IsEnabled = false;
    same[2].IsEnabled = true;
    same[4].IsSpotLight = true;             // beyond NumLights
    EXPECT_EQ(variantDefines(keys, same), base);
    same[0].IsDirectional = true;
    phLightData sameAttenuation[phMaxLights];
    for (int i = 0; i < phMaxLights; ++i) sameAttenuation[i] = same[i];
    sameAttenuation[0].IsAttenuated = true; // directional: never attenuated
    EXPECT_EQ(variantDefines(g, same), variantDefines(g, sameAttenuation));
    EXPECT_NE(variantDefines(g, same), base);
    phGlobalData many = g, eight = g;
    many.NumLights = 100;                   // more than eight reads as eight
    eight.NumLights = 8;
    EXPECT_EQ(variantDefines(many, lights), variantDefines(eight, lights));
    EXPECT_EQ(countVariantDefines(many), countVariantDefines(eight));

    phGlobalData halfway = g;
    halfway.UseHalfwayVector = true;
    EXPECT_NE(variantDefines(halfway, lights), base);
    // The number-of-lights text: the same for every arrangement of that many lights.
    EXPECT_EQ(countVariantDefines(halfway), countVariantDefines(g));
    EXPECT_NE(countVariantDefines(none), countVariantDefines(g));
    EXPECT_NE(countVariantDefines(g).find("#define phSpotLight(i) Lights[i].IsSpotLight\n"), std::string::npos);
}

}  // namespace
