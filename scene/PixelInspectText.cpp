// inspectionText: an inspection as the text printed and shown in the panel's Pixel section.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "data/PrintableText.h"
#include "scene/PixelInspect.h"
#include "scene/SceneLights.h"
#include "scene/SceneSetup.h"

namespace {

// Always passes three values; printf ignores those the format does not use, so a format with two
// places works as well. Text past 95 characters is cut off.
std::string format(const char* f, double a, double b, double c)
{
    char text[96];
    std::snprintf(text, sizeof text, f, a, b, c);
    return text;
}
// -0.0 shows as 0.000.
double unsignedZero(double x) { return x == 0.0 ? 0.0 : x; }
// For positions and directions: three fixed decimals in brackets, which tells them apart from the
// bare triples that rgb gives for colours.
std::string vec(const Vec3& v) { return format("(%.3f, %.3f, %.3f)", unsignedZero(v.x), unsignedZero(v.y), unsignedZero(v.z)); }
std::string rgb(const Vec3& c) { return format("%.3f %.3f %.3f", c.x, c.y, c.z); }
// Four significant digits: 0.333333 prints as 0.3333 and 1000 as 1000.
std::string number(double x)
{
    // Far below what a colour channel shows: 0 rather than 1e-30.
    if (std::fabs(x) < 5e-5) return "0";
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
    // Only values above 1 count; a channel of exactly 1 loses nothing and is not named.
    for (int i = 0; i < 3; i++)
        if (c[i] > 1.0) names += (names.empty() ? "" : ", ") + std::string(channel[i]);
    return names.empty() ? "" : " (clamps in " + names + ")";
}

// The steps of one light's share, in the order they are calculated. The index counts from 0 and
// the heading from 1, matching the names of the light balls.
InspectionText::Light lightText(int i, const LightTerms& t, const phLightData& light, const phMaterialData& m)
{
    InspectionText::Light out;
    out.heading = "light " + std::to_string(i + 1) + " (" + lightKindName(sceneLightTable[i].kind) +
                  (t.used ? ", on)" : ", off)");
    // A light that is off adds nothing, so its heading stands alone and its terms stay empty;
    // inspectionLines then leaves out the colon.
    if (!t.used) return out;
    std::vector<std::string>& terms = out.terms;
    terms.push_back("l " + vec(worldDirectionOf(t.toLight)));
    // A directional light has no position, so it has neither a distance nor a falloff to show.
    if (!light.IsDirectional) terms.push_back("d " + number(t.distance));
    // Factors 1, 0.1 and 0.01 at distance 10 read "attenuation 1/(1 + 0.1 d + 0.01 d^2) = 0.3333",
    // since 1 + 1 + 1 = 3.
    if (light.IsAttenuated && !light.IsDirectional)
        terms.push_back("attenuation 1/(" + number(light.ConstantAttenuation) + " + " +
                        number(light.LinearAttenuation) + " d + " + number(light.QuadraticAttenuation) +
                        " d^2) = " + number(t.attenuation));
    // Inside the cone the line ends with the spot factor and its exponent; outside, the factor is
    // 0 and the exponent plays no part.
    if (light.IsSpotLight)
        terms.push_back("spot angle " + number(t.spotAngle) + " against cut-off " + number(t.cutoffAngle) +
                        (t.insideCone ? ", cos^" + number(light.SpotExponent) + " = " + number(t.spot)
                                      : " (outside: 0)"));
    terms.push_back("ambient " + rgb(t.ambient));
    terms.push_back("diffuse n.l " + number(t.nDotL) + " -> " + rgb(t.diffuse));
    // The label follows the global switch: n.h with the halfway vector, r.v with the reflected
    // one.
    terms.push_back(std::string("specular ") + (globalLighting.UseHalfwayVector ? "(n.h)^" : "(r.v)^") +
                    number(m.SpecularExponent) + " = " + number(t.specularPower) + " -> " + rgb(t.specular));
    return out;
}

std::string joined(const std::vector<std::string>& parts, const char* between)
{
    // The separator goes in only once the text has something in it, so none leads or trails, and
    // an empty list gives an empty string.
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : between) + part;
    return out;
}

}  // namespace

// Builds the text in groups, which inspectionLines flattens for the console. A group with nothing
// to say stays empty, so its readers must allow for that.
InspectionText inspectionText(const PixelInspection& p)
{
    InspectionText text;
    text.title = "Pixel " + std::to_string(p.x) + "," + std::to_string(p.y) + ": " + printableText(p.name);
    text.colour = "colour: computed " + std::to_string(p.computed[0]) + " " + std::to_string(p.computed[1]) + " " +
                  std::to_string(p.computed[2]) + ", on screen " + std::to_string(p.onScreen[0]) + " " +
                  std::to_string(p.onScreen[1]) + " " + std::to_string(p.onScreen[2]);
    // With neither an object nor a ball there, only the title and the colour line are filled in.
    if (p.object < 0 && p.lightBall < 0) return text;
    const LightingTerms& t = p.terms;
    text.point.push_back("position " + vec(p.position));
    // This normal may be the turned one: on a back face it points to the side that was lit, and
    // the note says so.
    text.point.push_back("normal " + (t.hasNormal ? vec(p.normal) : std::string("none")) +
                         (t.flipped ? " (back face, turned round)" : ""));
    text.point.push_back("to eye " + vec(p.toEye));
    const phMaterialData& m = p.material;
    text.material.push_back("emissive " + rgb(m.EmissiveColor));
    text.material.push_back("ambient " + rgb(m.AmbientColor));
    text.material.push_back("diffuse " + rgb(m.DiffuseColor));
    text.material.push_back("specular " + rgb(m.SpecularColor));
    text.material.push_back("shininess " + number(m.SpecularExponent) + (m.MaterialFlag ? ", two-sided" : ""));
    // Light balls have no texture, so they get the "none" line instead of coordinates that mean
    // nothing.
    if (p.textured) {
        // The last 0.0 only fills format's third place; the text has two numbers.
        text.point.push_back("texture coordinates " + format("(%.3f, %.3f)", p.u, p.v, 0.0));
        text.point.push_back("texture colour " + rgb(p.textureColor));
        if (p.proceduralTexture) text.point.push_back("(the floor's pattern: from the frame)");
    } else {
        text.point.push_back("texture none");
    }
    // Without a normal no light can act on the surface, so the list of lights is left out.
    if (t.hasNormal)
        for (int i = 0; i < sceneLightCount() && i < phMaxLights; i++)
            text.lights.push_back(lightText(i, t.lights[i], sceneLights[i], m));
    // The sums follow the calculation: the primary sum is clamped, multiplied by the texture, and
    // the clamped specular sum is added last. The clamp notes show at which step a channel lost
    // light.
    text.sums.push_back("emissive " + rgb(t.emissive));
    text.sums.push_back("global ambient " + rgb(t.globalAmbient));
    text.sums.push_back("sum " + rgb(t.primary) + clamps(t.primary));
    text.sums.push_back("specular sum " + rgb(t.specular) + clamps(t.specular));
    text.sums.push_back("texture applied " + rgb(t.textured));
    // The final addition can pass 1 although both parts were clamped: 0.8 and 0.3 in red make 1.1,
    // noted as "(clamps in red)".
    text.sums.push_back("plus specular " + rgb(t.specularClamped) +
                        clamps(Vec3(t.textured.x + t.specularClamped.x, t.textured.y + t.specularClamped.y,
                                    t.textured.z + t.specularClamped.z)));
    return text;
}

// Points and sums take a line each, while the material and each light are joined into one. For an
// empty pixel only the title and the colour line remain.
std::vector<std::string> inspectionLines(const PixelInspection& p)
{
    const InspectionText text = inspectionText(p);
    std::vector<std::string> lines{text.title};
    lines.insert(lines.end(), text.point.begin(), text.point.end());
    if (!text.material.empty()) lines.push_back("material: " + joined(text.material, ", "));
    for (const InspectionText::Light& light : text.lights)
        lines.push_back(light.heading + (light.terms.empty() ? "" : ": " + joined(light.terms, ", ")));
    lines.insert(lines.end(), text.sums.begin(), text.sums.end());
    // The colour comes last, after the sums that lead to it, so the comparison with the screen
    // ends the printout.
    lines.push_back(text.colour);
    return lines;
}
