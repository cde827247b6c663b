// The demo's real programs, drawn under controlled lights, materials and switches, against the
// lighting equations evaluated on the CPU in double precision.
#include "geometry/GlGeomSphere.h"
#include "lighting/LumaKit.h"
#include "lighting/phLightingRecords.h"
#include "math/Mat4.h"
#include "scene/PanelClamp.h"
#include "render/VertexAttribs.h"
#include "tests/assets/DemoPrograms.h"
#include "lighting/LightingModel.h"
#include "tests/assets/QuadScene.h"
#include "tests/support/GlTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr double tolerance = 2.0 / 255.0;   // per channel, at every pixel of the quad

// The 2 x 2 texture of the textured cases, rows bottom-up: texel (s, t) at [t][s].
const unsigned char texels[2][2][3] = {{{255, 128, 0}, {64, 200, 255}}, {{0, 255, 96}, {200, 100, 150}}};

struct Scene {
    phGlobalData global;
    phLightData lights[phMaxLights];
    int lightsLoaded = 2;
    phMaterialData material;
    QuadPose pose = QuadPose::Facing;
    bool proceduralProgram = false;     // draw with procTextureProgram (untextured) instead
    bool textured = false;              // applyTexture 1 with the 2 x 2 texture
};

// Two point lights in front of the Facing quad, all switches on, colours that stay below 1
// over most of the quad so that clamping hides little.
Scene baseScene()
{
    Scene s;
    s.global.GlobalAmbientColor = {0.2, 0.2, 0.2};
    s.global.NumLights = 2;

    phLightData& a = s.lights[0];
    a.IsEnabled = true;
    a.Position = {1.0, 1.5, -1.0};
    a.AmbientColor = {0.1, 0.1, 0.1};
    a.DiffuseColor = {0.7, 0.6, 0.5};
    a.SpecularColor = {0.6, 0.6, 0.6};

    phLightData& b = s.lights[1];
    b.IsEnabled = true;
    b.Position = {-2.5, -2.0, 0.0};
    b.AmbientColor = {0.05, 0.05, 0.1};
    b.DiffuseColor = {0.2, 0.3, 0.5};
    b.SpecularColor = {0.3, 0.3, 0.5};

    s.material.EmissiveColor = {0.05, 0.03, 0.02};
    s.material.AmbientColor = {0.4, 0.35, 0.3};
    s.material.DiffuseColor = {0.6, 0.6, 0.55};
    s.material.SpecularColor = {0.5, 0.5, 0.5};
    s.material.SpecularExponent = 16.0f;
    return s;
}

// Light 0 as a spot light at (0, 0, -1) aimed at the quad's centre (0, 0, -4).
void makeSpot(Scene& s, float cosCutoff, float exponent)
{
    phLightData& a = s.lights[0];
    a.IsSpotLight = true;
    a.Position = {0.0, 0.0, -1.0};
    a.SpotCosCutoff = cosCutoff;
    a.SpotExponent = exponent;
}

// The light made attenuated, with the constants as the panel and the setup files take them.
void attenuate(phLightData& light, const PanelAttenuation& typed)
{
    const PanelAttenuation a = panelClampAttenuation(typed, PanelAttenuation{1.0f, 0.0f, 0.0f});
    light.IsAttenuated = true;
    light.ConstantAttenuation = a.constant;
    light.LinearAttenuation = a.linear;
    light.QuadraticAttenuation = a.quadratic;
}

struct LightingCase {
    const char* name;
    std::function<void(Scene&)> change;     // applied to baseScene()
    // The case whose picture this one must differ from, or it would not test what its name
    // says; null for none.
    const char* differsFrom = "Base";
};
void PrintTo(const LightingCase& c, std::ostream* os) { *os << c.name; }

const LightingCase lightingCases[] = {
    {"Base", [](Scene&) {}, nullptr},
    {"BaseWithProceduralProgram", [](Scene& s) { s.proceduralProgram = true; }, nullptr},
    {"EmissiveOff", [](Scene& s) { s.global.EnableEmissive = false; s.material.EmissiveColor = {0.3, 0.2, 0.1}; }},
    {"AmbientOff", [](Scene& s) { s.global.EnableAmbient = false; }},
    {"DiffuseOff", [](Scene& s) { s.global.EnableDiffuse = false; }},
    {"SpecularOff", [](Scene& s) { s.global.EnableSpecular = false; }},
    {"LocalViewer", [](Scene& s) { s.global.LocalViewer = true; }},
    {"HalfwayVector", [](Scene& s) { s.global.UseHalfwayVector = true; }},
    {"HalfwayVectorLocalViewer", [](Scene& s) { s.global.UseHalfwayVector = s.global.LocalViewer = true; }},
    {"SpotConeCoversPartOfQuadWithExponent", [](Scene& s) { makeSpot(s, 0.9f, 8.0f); }},
    // Attenuation held to its least constant (a hostile 1e-45 or a subnormal 1e-39 typed or
    // read from a setup): the light is at most 1000 times as bright, never infinite, so the
    // spot's surroundings keep the other light, and a zero channel of a light stays 0 rather
    // than NaN.
    {"SpotAttenuatedByTheLeastConstant", [](Scene& s) {
         makeSpot(s, 0.9f, 8.0f);
         attenuate(s.lights[0], {1e-45f, 0.0f, 0.0f});
     }, "SpotConeCoversPartOfQuadWithExponent"},
    {"PointLightWithAZeroChannelAttenuatedByTheLeastConstant", [](Scene& s) {
         s.lights[0].Position = {0.5, -0.5, -3.5};
         s.lights[0].AmbientColor = {0.1, 0.0, 0.1};
         s.lights[0].DiffuseColor = {0.7, 0.0, 0.5};
         s.lights[0].SpecularColor = {0.6, 0.0, 0.6};
         attenuate(s.lights[0], {1e-39f, 0.0f, 0.0f});
     }},
    // Every constant at its largest, 3 to 5.5 units away: dim but finite and not NaN.
    {"AttenuatedByTheLargestConstants", [](Scene& s) {
         attenuate(s.lights[0], {1e9f, 1e9f, 1e9f});
         s.lights[1].IsEnabled = false;
     }},
    {"SpotConeMissesQuad", [](Scene& s) { makeSpot(s, 0.9f, 1.0f); s.lights[0].SpotDirection = {0.0, 1.0, 0.0}; }},
    {"SpotCosineEqualToCutoffIsInside", [](Scene& s) {
         // A directional spot light shining straight at the quad: the cosine is exactly 1.
         makeSpot(s, 1.0f, 3.0f);
         s.lights[0].IsDirectional = true;
         s.lights[0].Position = {0.0, 0.0, 1.0};
         s.lights[0].SpotDirection = {0.0, 0.0, -1.0};
     }},
    {"AttenuatedPointLight", [](Scene& s) {
         s.lights[0].IsAttenuated = true;
         s.lights[0].DiffuseColor = {1.0, 1.0, 1.0};
         s.lights[0].ConstantAttenuation = 0.5f;
         s.lights[0].LinearAttenuation = 0.2f;
         s.lights[0].QuadraticAttenuation = 0.05f;
     }},
    {"DirectionalLightIsNotAttenuated", [](Scene& s) {
         s.lights[0].IsDirectional = true;
         s.lights[0].Position = {0.3, 0.5, 1.0};
         s.lights[0].IsAttenuated = true;
         s.lights[0].ConstantAttenuation = 4.0f;
         s.lights[0].QuadraticAttenuation = 1.0f;
     }},
    // n.l is rounding noise of either sign over the whole quad: a highlight switched by its
    // sign alone stripes the quad, where it should be evenly lit by the light's other terms.
    {"PointLightInTheSurfacesPlaneGivesNoHighlight", [](Scene& s) {
         s.pose = QuadPose::Tilted;  // eye plane 0.25 y + z = -4, at a slant to every axis
         s.global.UseHalfwayVector = true;
         s.lights[0].Position = {0.5, 0.4, -4.1};
         s.lights[0].SpecularColor = {1.0, 1.0, 1.0};
         s.material.SpecularColor = {1.0, 1.0, 1.0};
         s.material.SpecularExponent = 2.0f;
     }},
    {"DisabledLight", [](Scene& s) { s.lights[0].IsEnabled = false; }},
    {"EnabledLightsBeyondNumLightsDoNotContribute", [](Scene& s) {
         for (int i = 2; i < phMaxLights; ++i) {
             s.lights[i] = s.lights[0];
             s.lights[i].Position = {-1.0 + 0.3 * i, 0.5, -2.0};
         }
         s.lightsLoaded = phMaxLights;
         s.global.NumLights = 1;
     }},
    {"NoLights", [](Scene& s) { s.global.NumLights = 0; }},
    {"NumLightsAboveEightUsesEightLights", [](Scene& s) {
         for (int i = 2; i < phMaxLights; ++i) {
             s.lights[i] = s.lights[1];
             s.lights[i].DiffuseColor = {0.05, 0.05, 0.05};
             s.lights[i].Position = {-2.0 + 0.5 * i, 1.0, -1.5};
         }
         s.lightsLoaded = phMaxLights;
         s.global.NumLights = 100;
     }},
    {"TiltedUnderNonUniformScale", [](Scene& s) { s.pose = QuadPose::Tilted; }},
    {"BackFaceOneSided", [](Scene& s) { s.pose = QuadPose::BackFacing; }},
    {"BackFaceTwoSided", [](Scene& s) { s.pose = QuadPose::BackFacing; s.material.MaterialFlag = true; }, "BackFaceOneSided"},
    {"Textured", [](Scene& s) { s.textured = true; }},
    {"TexturedOverBrightLightClampsBeforeModulating", [](Scene& s) {
         s.textured = true;
         s.lights[0].DiffuseColor = {3.0, 3.0, 3.0};
     }},
};

std::vector<Vec3> referenceImage(const Scene& s)
{
    std::vector<Vec3> image;
    for (int y = 0; y < quadViewSize; ++y) {
        for (int x = 0; x < quadViewSize; ++x) {
            Vec3 texColor;
            if (s.textured) {
                double u, v;
                facingTexCoordAt(x, y, u, v);
                const unsigned char* t = texels[v < 0.5 ? 0 : 1][u < 0.5 ? 0 : 1];
                texColor = {t[0] / 255.0, t[1] / 255.0, t[2] / 255.0};
            }
            image.push_back(evaluateLighting(s.global, s.lights, s.material, quadSurfaceAt(s.pose, x, y),
                                             s.textured ? &texColor : nullptr).color);
        }
    }
    return image;
}

double maxDifference(const std::vector<Vec3>& a, const std::vector<Vec3>& b)
{
    double worst = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        worst = std::max({worst, std::fabs(a[i].x - b[i].x), std::fabs(a[i].y - b[i].y),
                          std::fabs(a[i].z - b[i].z)});
    }
    return worst;
}

GLuint testTexture()
{
    static GLuint texture = 0;
    if (texture) return texture;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

#define EXPECT_NO_GL_ERRORS(step) EXPECT_TRUE(takeGlErrors().empty()) << "GL error after " << (step)

// Loads the scene's lighting and material, draws the quad and reads it back.
std::vector<Vec3> render(const Scene& s)
{
    const DemoPrograms& programs = demoPrograms();
    const GLuint program = s.proceduralProgram ? programs.procTextureProgram : programs.phongProgram;
    TestFramebuffer framebuffer(quadViewSize, quadViewSize);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EXPECT_NO_GL_ERRORS("framebuffer set-up");

    glUseProgram(program);
    s.global.LoadIntoUbo();
    for (int i = 0; i < s.lightsLoaded; ++i) s.lights[i].LoadIntoUbo(i);
    s.material.LoadIntoAttribs();
    EXPECT_NO_GL_ERRORS("loading lights and material");

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, testTexture());
    glUniform1i(glGetUniformLocation(program, "theTextureMap"), 0);
    glUniform1i(glGetUniformLocation(program, "applyTexture"), s.textured ? 1 : 0);
    EXPECT_NO_GL_ERRORS("texture set-up");

    drawQuad(s.pose);
    EXPECT_NO_GL_ERRORS("drawing");

    const std::vector<unsigned char> rgba = framebuffer.ReadRgba();
    EXPECT_NO_GL_ERRORS("reading pixels");
    std::vector<Vec3> image;
    for (int y = 0; y < quadViewSize; ++y)
        for (int x = 0; x < quadViewSize; ++x) image.push_back(pixelColor(rgba, x, y));
    return image;
}

class LightingReference : public testing::TestWithParam<LightingCase> {
protected:
    void SetUp() override
    {
        REQUIRE_GL_CONTEXT();
        const DemoPrograms& programs = demoPrograms();
        ASSERT_TRUE(programs.registeredPhong && programs.registeredProc) << programs.diagnostics;
    }
};

TEST_P(LightingReference, MatchesCpuEvaluation)
{
    Scene scene = baseScene();
    GetParam().change(scene);
    const std::vector<Vec3> expected = referenceImage(scene);
    const std::vector<Vec3> rendered = render(scene);

    double worst = 0.0;
    int worstX = 0, worstY = 0;
    for (int i = 0; i < quadViewSize * quadViewSize; ++i) {
        const double d = std::max({std::fabs(rendered[i].x - expected[i].x), std::fabs(rendered[i].y - expected[i].y),
                                   std::fabs(rendered[i].z - expected[i].z)});
        if (d > worst) worst = d, worstX = i % quadViewSize, worstY = i / quadViewSize;
    }
    const int w = worstY * quadViewSize + worstX;
    EXPECT_LE(worst, tolerance) << "worst pixel (" << worstX << ", " << worstY << "): rendered ("
                                << rendered[w].x * 255 << ", " << rendered[w].y * 255 << ", " << rendered[w].z * 255
                                << "), expected (" << expected[w].x * 255 << ", " << expected[w].y * 255 << ", "
                                << expected[w].z * 255 << ")";

    if (const char* other = GetParam().differsFrom) {
        for (const LightingCase& c : lightingCases) {
            if (std::string(c.name) != other) continue;
            Scene otherScene = baseScene();
            c.change(otherScene);
            EXPECT_GT(maxDifference(expected, referenceImage(otherScene)), 3.0 / 255.0) << "no different from " << other;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LightingReference, testing::ValuesIn(lightingCases),
                         [](const testing::TestParamInfo<LightingCase>& info) { return std::string(info.param.name); });

// The light markers: a sphere with positions only (no normal array, so the normal is the
// current value (0, 0, 0)), lit by bright lights, one of them inside it, shows exactly its
// emissive colour, or black with the emissive term off, in both programs.
TEST(LightMarker, ShowsExactlyItsEmissiveColour)
{
    REQUIRE_GL_CONTEXT();
    const DemoPrograms& programs = demoPrograms();
    ASSERT_TRUE(programs.registeredPhong && programs.registeredProc) << programs.diagnostics;

    GlGeomSphere marker(10, 10);
    marker.BuildBuffers(attribPosition, attribNone, attribNone);
    glVertexAttrib3f(attribNormal, 0.0f, 0.0f, 0.0f);    // the default current normal, as in the demo
    EXPECT_NO_GL_ERRORS("building the marker");

    Scene scene = baseScene();
    scene.lights[1].Position = {0.0, 0.0, -5.0};     // at the marker's centre
    scene.lights[0].SpecularColor = {1.0, 1.0, 1.0};
    scene.material = phMaterialData();
    scene.material.EmissiveColor = {0.8, 0.4, 0.2};  // 204, 102, 51 exactly

    for (GLuint program : {programs.procTextureProgram, programs.phongProgram}) {
        for (bool emissive : {true, false}) {
            SCOPED_TRACE(std::string(program == programs.phongProgram ? "phongProgram" : "procTextureProgram") +
                         (emissive ? ", emissive on" : ", emissive off"));
            scene.global.EnableEmissive = emissive;
            TestFramebuffer framebuffer(quadViewSize, quadViewSize);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            glUseProgram(program);
            scene.global.LoadIntoUbo();
            for (int i = 0; i < 2; ++i) scene.lights[i].LoadIntoUbo(i);
            scene.material.LoadIntoAttribs();
            glUniform1i(glGetUniformLocation(program, "applyTexture"), 0);
            Mat4 projection, modelview;
            projection.SetFrustum(-1, 1, -1, 1, 2, 10);
            modelview.SetIdentity();
            modelview.Translate(0, 0, -5);
            modelview.Scale(1.5);
            float f[16];
            glUniformMatrix4fv(glGetUniformLocation(program, "projectionMatrix"), 1, GL_FALSE, projection.ToFloatArray(f));
            glUniformMatrix4fv(glGetUniformLocation(program, "modelviewMatrix"), 1, GL_FALSE, modelview.ToFloatArray(f));
            EXPECT_NO_GL_ERRORS("marker set-up");
            marker.Draw();
            EXPECT_NO_GL_ERRORS("drawing the marker");

            const std::vector<unsigned char> rgba = framebuffer.ReadRgba();
            EXPECT_NO_GL_ERRORS("reading pixels");
            const unsigned char want[3] = {static_cast<unsigned char>(emissive ? 204 : 0),
                                           static_cast<unsigned char>(emissive ? 102 : 0),
                                           static_cast<unsigned char>(emissive ? 51 : 0)};
            int covered = 0, wrong = 0;
            for (size_t i = 0; i < rgba.size(); i += 4) {
                if (rgba[i + 3] == 0) continue;     // not covered: the clear colour has alpha 0
                ++covered;
                if (rgba[i] != want[0] || rgba[i + 1] != want[1] || rgba[i + 2] != want[2]) ++wrong;
            }
            EXPECT_GT(covered, 1000);
            EXPECT_EQ(wrong, 0) << "of " << covered << " covered pixels";
        }
    }
}

}  // namespace
