// The CPU model of the lighting: its colour and its terms against values worked out by hand,
// and the curves' samples against their formulas.
#include "lighting/LightingModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The final colour against values worked out by hand.
TEST(LightingModel, ColourMatchesHandComputedValues)
{
    phGlobalData g;
    g.GlobalAmbientColor = {0.5, 0.5, 0.5};
    g.NumLights = 1;
    phLightData lights[phMaxLights];
    phLightData& L = lights[0];
    L.IsEnabled = true;
    L.Position = {0, 0, -2};        // 2 straight above the point along its normal
    L.AmbientColor = {0.1, 0.1, 0.1};
    L.DiffuseColor = {0.5, 0.5, 0.5};
    L.SpecularColor = {0.25, 0.25, 0.25};
    phMaterialData m;
    m.EmissiveColor = {0.1, 0, 0};
    m.AmbientColor = {0.2, 0.2, 0.2};
    m.DiffuseColor = {0.8, 0.8, 0.8};
    m.SpecularColor = {1, 1, 1};
    m.SpecularExponent = 5;
    SurfacePoint p;
    p.position = {0, 0, -4};
    p.normal = {0, 0, 3};           // not unit length

    // 0.1 emissive (red only) + 0.5 * 0.2 + 0.1 * 0.2 + 0.5 * 0.8 * 1 + 0.25 * 1^5
    Vec3 c = evaluateLighting(g, lights, m, p, nullptr).color;
    EXPECT_NEAR(c.x, 0.1 + 0.1 + 0.02 + 0.4 + 0.25, 1e-12);
    EXPECT_NEAR(c.y, 0.1 + 0.02 + 0.4 + 0.25, 1e-12);

    // Attenuation 1 / (1 + 0.5 * 2 + 0.25 * 4) = 1/3 on the light's three terms.
    L.IsAttenuated = true;
    L.LinearAttenuation = 0.5f;
    L.QuadraticAttenuation = 0.25f;
    c = evaluateLighting(g, lights, m, p, nullptr).color;
    EXPECT_NEAR(c.y, 0.1 + (0.02 + 0.4 + 0.25) / 3.0, 1e-12);
    L.IsAttenuated = false;

    // A spot light whose axis is 36.87 degrees off the point (cosine 0.8), exponent 2: 0.64.
    L.IsSpotLight = true;
    L.SpotDirection = {0.6, 0, -0.8};
    L.SpotExponent = 2;
    L.SpotCosCutoff = 0.75f;
    c = evaluateLighting(g, lights, m, p, nullptr).color;
    EXPECT_NEAR(c.y, 0.1 + 0.64 * (0.02 + 0.4 + 0.25), 1e-12);
    L.SpotCosCutoff = 0.85f;        // now outside the cone
    c = evaluateLighting(g, lights, m, p, nullptr).color;
    EXPECT_NEAR(c.y, 0.1, 1e-12);
    L.IsSpotLight = false;

    // A light at 45 degrees, (0, 1, -3): diffuse cos 45; the reflection (0, -1, 1)/sqrt 2 against
    // v = (0, 0, 1) gives (1/sqrt 2)^5; the halfway vector (0, 1, 1 + sqrt 2) normalised gives
    // cos 22.5 degrees to the 5th.
    L.Position = {0, 1, -3};
    const double s2 = std::sqrt(0.5);
    c = evaluateLighting(g, lights, m, p, nullptr).color;
    EXPECT_NEAR(c.y, 0.1 + 0.02 + 0.4 * s2 + 0.25 * std::pow(s2, 5), 1e-12);
    g.UseHalfwayVector = true;
    c = evaluateLighting(g, lights, m, p, nullptr).color;
    EXPECT_NEAR(c.y, 0.1 + 0.02 + 0.4 * s2 + 0.25 * std::pow(std::cos(M_PI / 8), 5), 1e-12);

    // Zero normal: emission and global ambient only.
    p.normal = {0, 0, 0};
    c = evaluateLighting(g, lights, m, p, nullptr).color;
    EXPECT_NEAR(c.x, 0.2, 1e-12);
    EXPECT_NEAR(c.y, 0.1, 1e-12);
}

// One light 45 degrees off the normal, attenuated and inside a spot's cone: every term the
// inspector shows, by hand. Point (0, 0, -4), normal (0, 0, 1), light at (0, 2, -2).
TEST(LightingModel, TermsOfOneLightMatchHandComputedValues)
{
    phGlobalData g;
    g.GlobalAmbientColor = {0.4, 0.2, 0.0};
    g.NumLights = 2;
    phLightData lights[phMaxLights];
    phLightData& L = lights[0];
    L.IsEnabled = true;
    L.IsAttenuated = true;
    L.LinearAttenuation = 0.5f;          // d = 2 sqrt 2: 1 / (1 + sqrt 2)
    L.IsSpotLight = true;
    L.SpotDirection = {0, -1, -1};      // straight at the point: angle 0
    L.SpotCosCutoff = 0.5f;             // 60 degrees
    L.SpotExponent = 3.0f;
    L.Position = {0, 2, -2};
    L.AmbientColor = {0.5, 0.5, 0.5};
    L.DiffuseColor = {1, 0.5, 0};
    L.SpecularColor = {1, 1, 1};
    // lights[1] is left disabled: not used.
    phMaterialData m;
    m.EmissiveColor = {0.1, 0.2, 0.3};
    m.AmbientColor = {0.5, 0.5, 0.5};
    m.DiffuseColor = {1, 1, 1};
    m.SpecularColor = {0.5, 0.5, 0.5};
    m.SpecularExponent = 2;
    SurfacePoint p{{0, 0, -4}, {0, 0, 2}, true};

    const LightingTerms r = evaluateLighting(g, lights, m, p, nullptr);
    const double s2 = std::sqrt(0.5), att = 1.0 / (1.0 + std::sqrt(2.0));
    EXPECT_TRUE(r.hasNormal);
    EXPECT_FALSE(r.flipped);
    EXPECT_EQ(r.lightCount, 2);
    EXPECT_FALSE(r.lights[1].used);
    EXPECT_NEAR(r.emissive.z, 0.3, 1e-12);
    EXPECT_NEAR(r.globalAmbient.x, 0.2, 1e-12);
    EXPECT_NEAR(r.globalAmbient.y, 0.1, 1e-12);
    const LightTerms& t = r.lights[0];
    EXPECT_TRUE(t.used);
    EXPECT_NEAR(t.toLight.y, s2, 1e-12);
    EXPECT_NEAR(t.toLight.z, s2, 1e-12);
    EXPECT_NEAR(t.distance, 2.0 * std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(t.attenuation, att, 1e-7);  // the constants are floats
    EXPECT_NEAR(t.spotAngle, 0.0, 1e-5);  // acos near 1 loses half the digits
    EXPECT_NEAR(t.cutoffAngle, 60.0, 1e-5);
    EXPECT_TRUE(t.insideCone);
    EXPECT_NEAR(t.spot, 1.0, 1e-12);
    EXPECT_NEAR(t.nDotL, s2, 1e-12);
    // r = 2 (n.l) n - l = (0, -s2, s2): r.v = s2, squared 0.5.
    EXPECT_NEAR(t.reflected.y, -s2, 1e-12);
    EXPECT_NEAR(t.specularBase, s2, 1e-12);
    EXPECT_NEAR(t.specularPower, 0.5, 1e-12);
    EXPECT_NEAR(t.ambient.x, att * 0.25, 1e-7);
    EXPECT_NEAR(t.diffuse.x, att * s2, 1e-7);
    EXPECT_NEAR(t.diffuse.y, att * s2 * 0.5, 1e-7);
    EXPECT_NEAR(t.diffuse.z, 0.0, 1e-12);
    EXPECT_NEAR(t.specular.x, att * 0.25, 1e-7);
    // Red: 0.1 + 0.2 + att (0.25 + s2) = 0.696..., specular att 0.25 = 0.1036.
    EXPECT_NEAR(r.primary.x, 0.3 + att * (0.25 + s2), 1e-7);
    EXPECT_NEAR(r.color.x, 0.3 + att * (0.25 + s2) + att * 0.25, 1e-7);

    // Half a turn of the spot away: outside the cone, no terms at all, the angle 90.
    L.SpotDirection = {0, 1, -1};
    const LightTerms outside = evaluateLighting(g, lights, m, p, nullptr).lights[0];
    EXPECT_FALSE(outside.insideCone);
    EXPECT_NEAR(outside.spotAngle, 90.0, 1e-6);
    EXPECT_EQ(outside.spot, 0.0);
    EXPECT_EQ(outside.diffuse.x + outside.ambient.x + outside.specular.x, 0.0);
}

// Sums past 1 clamp before the texture multiplies them; the specular sum is added after.
TEST(LightingModel, ClampsTheSumsBeforeTheTexture)
{
    phGlobalData g;
    g.GlobalAmbientColor = {1, 1, 1};
    g.NumLights = 0;
    phMaterialData m;
    m.EmissiveColor = {0.9, 0.2, 0.0};
    m.AmbientColor = {0.5, 0.5, 0.5};
    const Vec3 texture{0.5, 0.5, 0.5};
    const LightingTerms r = evaluateLighting(g, nullptr, m, SurfacePoint{{0, 0, -1}, {0, 0, 1}, true}, &texture);
    EXPECT_NEAR(r.primary.x, 1.4, 1e-12);
    EXPECT_NEAR(r.primaryClamped.x, 1.0, 1e-12);
    EXPECT_NEAR(r.textured.x, 0.5, 1e-12);
    EXPECT_NEAR(r.textured.y, 0.35, 1e-12);
    EXPECT_NEAR(r.color.z, 0.25, 1e-12);
}

// Each curve at sample points, against its formula worked out by hand.
TEST(LightingCurves, SamplesMatchTheirFormulas)
{
    struct Sample {
        const char* what;
        double value, expected;
    };
    const double c30 = std::cos(M_PI / 6);
    const Sample samples[] = {
        {"attenuation at 0", attenuationAt(1.0, 0.5, 0.25, 0.0), 1.0},
        {"attenuation at 2", attenuationAt(1.0, 0.5, 0.25, 2.0), 1.0 / 3.0},
        {"attenuation at 30", attenuationAt(0.5, 0.1, 0.01, 30.0), 1.0 / 12.5},
        {"spot at 0", spotFactorAt(0.0, 0.5, 4.0), 1.0},
        {"spot at 30", spotFactorAt(30.0, 0.5, 2.0), 0.75},
        {"spot at 60 (the cut-off) is inside", spotFactorAt(60.0, 0.5 - 1e-12, 1.0), 0.5},
        {"spot past the cut-off", spotFactorAt(61.0, 0.5, 1.0), 0.0},
        {"spot exponent 0 inside", spotFactorAt(45.0, 0.5, 0.0), 1.0},
        {"lobe at 0", specularLobeAt(0.0, 80.0), 1.0},
        {"lobe at 30", specularLobeAt(30.0, 3.0), c30 * c30 * c30},
        {"lobe at 60", specularLobeAt(60.0, 2.0), 0.25},
        {"lobe at 90 and past", specularLobeAt(120.0, 2.0), 0.0},
        {"lobe shininess 0", specularLobeAt(89.0, 0.0), 1.0},
    };
    for (const Sample& s : samples) EXPECT_NEAR(s.value, s.expected, 1e-12) << s.what;
}

}  // namespace
