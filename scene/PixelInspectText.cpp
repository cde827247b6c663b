// inspectionLines: an inspection as the lines printed and shown in the panel's Pixel section.
#include <cstdio>
#include <string>
#include <vector>

#include "data/PrintableText.h"
#include "scene/PixelInspect.h"
#include "scene/SceneLights.h"
#include "scene/SceneSetup.h"

namespace {

std::string format(const char* f, double a, double b, double c)
{
    char text[96];
    std::snprintf(text, sizeof text, f, a, b, c);
    return text;
}
std::string vec(const Vec3& v) { return format("(%.3f, %.3f, %.3f)", v.x, v.y, v.z); }
std::string rgb(const Vec3& c) { return format("%.3f %.3f %.3f", c.x, c.y, c.z); }
std::string number(double x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", x);
    return text;
}
// Which channels of a sum went past 1: "", or " (clamps in red, blue)".
std::string clamps(const Vec3& sum)
{
    std::string names;
    const double c[3] = {sum.x, sum.y, sum.z};
    const char* const channel[3] = {"red", "green", "blue"};
    for (int i = 0; i < 3; i++)
        if (c[i] > 1.0) names += (names.empty() ? "" : ", ") + std::string(channel[i]);
    return names.empty() ? "" : " (clamps in " + names + ")";
}

std::string lightLine(int i, const LightTerms& t, const phLightData& light, const phMaterialData& m)
{
    const bool halfway = globalLighting.UseHalfwayVector;
    std::string line = "light " + std::to_string(i + 1) + " (" + lightKindName(sceneLightTable[i].kind) + ", ";
    if (!t.used) return line + "off)";
    line += "on): l " + vec(worldDirectionOf(t.toLight));
    if (!light.IsDirectional) line += ", d " + number(t.distance);
    if (light.IsAttenuated && !light.IsDirectional)
        line += ", attenuation 1/(" + number(light.ConstantAttenuation) + " + " + number(light.LinearAttenuation) +
                " d + " + number(light.QuadraticAttenuation) + " d^2) = " + number(t.attenuation);
    if (light.IsSpotLight) {
        line += ", spot angle " + number(t.spotAngle) + " against cut-off " + number(t.cutoffAngle);
        line += t.insideCone ? ", cos^" + number(light.SpotExponent) + " = " + number(t.spot) : " (outside: 0)";
    }
    line += "; ambient " + rgb(t.ambient) + ", diffuse n.l " + number(t.nDotL) + " -> " + rgb(t.diffuse);
    line += std::string(", specular ") + (halfway ? "(n.h)^" : "(r.v)^") + number(m.SpecularExponent) + " = " +
            number(t.specularPower) + " -> " + rgb(t.specular);
    return line;
}

}  // namespace

std::vector<std::string> inspectionLines(const PixelInspection& p)
{
    std::vector<std::string> lines;
    lines.push_back("Pixel " + std::to_string(p.x) + "," + std::to_string(p.y) + ": " + printableText(p.name));
    if (p.object >= 0 || p.lightBall >= 0) {
        const LightingTerms& t = p.terms;
        lines.push_back("position " + vec(p.position) + ", normal " + (t.hasNormal ? vec(p.normal) : "none") +
                        (t.flipped ? " (back face, turned round)" : "") + ", to eye " + vec(p.toEye));
        const phMaterialData& m = p.material;
        lines.push_back("material: emissive " + rgb(m.EmissiveColor) + ", ambient " + rgb(m.AmbientColor) +
                        ", diffuse " + rgb(m.DiffuseColor) + ", specular " + rgb(m.SpecularColor) + ", shininess " +
                        number(m.SpecularExponent) + (m.MaterialFlag ? ", two-sided" : ""));
        if (p.textured)
            lines.push_back("texture " + rgb(p.textureColor) + " at " + format("(%.4f, %.4f)", p.u, p.v, 0.0) +
                            (p.proceduralTexture ? ", the floor's pattern (found from the frame)" : ""));
        else
            lines.push_back("texture none");
        if (t.hasNormal)
            for (int i = 0; i < sceneLightCount(); i++)
                lines.push_back(lightLine(i, t.lights[i], sceneLights[i], m));
        lines.push_back("emissive " + rgb(t.emissive) + ", global ambient " + rgb(t.globalAmbient));
        lines.push_back("sum " + rgb(t.primary) + clamps(t.primary) + ", specular sum " + rgb(t.specular) +
                        clamps(t.specular));
        lines.push_back("texture applied " + rgb(t.textured) + ", plus specular " + rgb(t.specularClamped) +
                        clamps(Vec3(t.textured.x + t.specularClamped.x, t.textured.y + t.specularClamped.y,
                                    t.textured.z + t.specularClamped.z)));
    }
    lines.push_back("colour: computed " + std::to_string(p.computed[0]) + " " + std::to_string(p.computed[1]) + " " +
                    std::to_string(p.computed[2]) + ", on screen " + std::to_string(p.onScreen[0]) + " " +
                    std::to_string(p.onScreen[1]) + " " + std::to_string(p.onScreen[2]));
    return lines;
}
