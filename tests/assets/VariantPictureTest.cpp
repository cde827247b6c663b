// The lighting as the demo draws it, through its program variants, against the light loop as it
// stood before the variants (tests/assets/fixtures/LumaKitBefore.glsl): every combination of the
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
        resetProgramVariantsForTests();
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
    int variantsDrawn = 0;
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
        EXPECT_TRUE(takeGlErrors().empty());

        // Only a state that leaves the texture unused (nothing but specular light) may fall
        // back to the general program.
        const bool textureUsed = global.EnableEmissive || global.EnableAmbient || global.EnableDiffuse;
        if (textureUsed) {
            EXPECT_NE(drawn, phong) << "no variant for this state";
        }
        variantsDrawn += drawn != phong;

        const Difference g = compare(general, before), v = compare(variant, before);
        EXPECT_EQ(g.largest, 0) << g.pixels << " pixels differ (general program)";
        EXPECT_LE(v.largest, variantDifference) << v.pixels << " pixels differ (variant)";
        EXPECT_LE(v.pixels, variantPixels) << "by up to " << v.largest << "/255 (variant)";
        int lit = 0;
        for (size_t i = 0; i < before.size(); i += 4) lit += before[i] + before[i + 1] + before[i + 2] > 0;
        if (global.EnableEmissive || global.EnableAmbient) {
            EXPECT_GT(lit, viewSize * viewSize / 2);
        }
    }
    EXPECT_GE(variantsDrawn, 56);
}

INSTANTIATE_TEST_SUITE_P(LightSets, VariantPictures, testing::ValuesIn(lightSets),
                         [](const testing::TestParamInfo<LightSet>& info) { return std::string(info.param.name); });

// With a build delay the registered program draws a new state until its switches have rested
// for the delay, and only the state they rest in is compiled; meanwhile the picture is the
// variant's, within the variants' measured rounding. (Uses the fixture's set-up only.)
class VariantDelay : public VariantPictures {
protected:
    void TearDown() override
    {
        setVariantBuildDelay(0.0);
        VariantPictures::TearDown();
    }
};
double fakeNow = 0.0;
double fakeClock() { return fakeNow; }

TEST_F(VariantDelay, AStateIsCompiledOnceItsSwitchesRest)
{
    const GLuint phong = demoPrograms().phongProgram;
    phGlobalData global;
    phLightData lights[phMaxLights];
    sceneLights(global, lights);
    for (int i = 0; i < phMaxLights; ++i) lights[i].LoadIntoUbo(i);
    materialColors.LoadIntoAttribs();
    fakeNow = 100.0;
    setVariantBuildDelay(0.25, fakeClock);
    const auto pressAt = [&](double t, bool specular) {
        fakeNow = t;
        global.EnableSpecular = specular;
        global.LoadIntoUbo();
    };
    const auto drawnAt = [&](double t) {
        fakeNow = t;
        selectProgram(phong);
        return selectedDrawProgram();
    };
    pressAt(100.0, true);
    EXPECT_EQ(drawnAt(100.0), phong);
    pressAt(100.1, false);                  // S pressed before the first state rested
    EXPECT_EQ(drawnAt(100.1), phong);
    const std::vector<unsigned char> waiting = drawPicture(phong);
    EXPECT_EQ(drawnAt(100.34), phong);      // 0.24 s after the press
    EXPECT_EQ(programVariantCount(), 0);
    EXPECT_TRUE(variantBuildsWaiting());
    const GLuint specularOff = drawnAt(100.36);
    EXPECT_FALSE(variantBuildsWaiting());
    EXPECT_NE(specularOff, phong);
    EXPECT_EQ(programVariantCount(), 1) << "only the state the keys rested in";
    const Difference d = compare(drawPicture(specularOff), waiting);
    EXPECT_LE(d.largest, variantDifference) << d.pixels << " pixels differ";
    EXPECT_LE(d.pixels, variantPixels) << "by up to " << d.largest << "/255";

    pressAt(101.0, true);                   // back to the first state: never compiled
    EXPECT_FALSE(variantBuildsWaiting()) << "not drawn since the press: nothing to wait for";
    EXPECT_EQ(drawnAt(101.0), phong);
    const GLuint specularOn = drawnAt(101.3);
    EXPECT_NE(specularOn, phong);
    EXPECT_NE(specularOn, specularOff);
    pressAt(101.4, false);                  // a state compiled before is drawn at once
    EXPECT_EQ(drawnAt(101.4), specularOff);
    EXPECT_EQ(programVariantCount(), 2);

    // Two programs' variants: compiled a frame apart, not both in one frame.
    const GLuint proc = demoPrograms().procTextureProgram;
    const char* procBlocks[] = {"fragmentShader_PhongPhong", "calcPhongLighting", "MyProcTextureDemo"};
    registerProgramVariants(proc, demoPrograms().vertexShader, 3, procBlocks);
    pressAt(102.0, true);
    global.EnableDiffuse = false;
    global.LoadIntoUbo();
    const auto drawnOf = [&](GLuint program, double t) {
        fakeNow = t;
        selectProgram(program);
        return selectedDrawProgram();
    };
    EXPECT_EQ(drawnOf(phong, 102.0), phong);
    EXPECT_EQ(drawnOf(proc, 102.0), proc);
    EXPECT_NE(drawnOf(phong, 102.3), phong);
    EXPECT_EQ(drawnOf(proc, 102.301), proc) << "in the frame that compiled the other";
    EXPECT_NE(drawnOf(proc, 102.32), proc) << "a frame later";
    EXPECT_TRUE(takeGlErrors().empty());
    forgetProgramVariants(proc);
}

// The variants' texts: one text for states that light alike, another for any switch that matters.
TEST(VariantDefines, StatesThatLightAlikeShareOneVariant)
{
    phGlobalData g;
    phLightData lights[phMaxLights];
    g.NumLights = 3;
    lights[0].IsEnabled = true;
    lights[1].IsEnabled = true;
    const std::string base = variantDefines(g, lights);
    EXPECT_NE(base.find("#define phNumLights 2\n"), std::string::npos) << base;
    EXPECT_NE(base.find("const bool phLightOnList[2] = bool[2](true, true);\n#define phLightOn(i) phLightOnList[i]\n"),
              std::string::npos) << base;
    phGlobalData none = g;
    none.NumLights = 0;
    EXPECT_NE(variantDefines(none, lights).find("#define phLightOn(i) false\n"), std::string::npos);

    phLightData same[phMaxLights];
    for (int i = 0; i < phMaxLights; ++i) same[i] = lights[i];
    same[2].IsSpotLight = true;             // off: its kind does not matter
    same[4].IsEnabled = true;               // beyond NumLights
    same[0].IsDirectional = true;
    phLightData sameAttenuation[phMaxLights];
    for (int i = 0; i < phMaxLights; ++i) sameAttenuation[i] = same[i];
    sameAttenuation[0].IsAttenuated = true; // directional: never attenuated
    EXPECT_EQ(variantDefines(g, same), variantDefines(g, sameAttenuation));
    g.NumLights = 100;                      // more than eight reads as eight
    phGlobalData eight = g;
    eight.NumLights = 8;
    EXPECT_EQ(variantDefines(g, lights), variantDefines(eight, lights));

    phGlobalData halfway = g;
    halfway.UseHalfwayVector = true;
    EXPECT_NE(variantDefines(halfway, lights), variantDefines(g, lights));
    phLightData spot[phMaxLights];
    for (int i = 0; i < phMaxLights; ++i) spot[i] = lights[i];
    spot[1].IsSpotLight = true;
    EXPECT_NE(variantDefines(g, spot), variantDefines(g, lights));
}

}  // namespace
