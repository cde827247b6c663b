// inspectionText: an inspection as the text printed and shown in the panel's Pixel section.
// Each line is one format of this file's own (the object's name goes in as an argument).
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "data/PrintableText.h"
#include "scene/PixelProbe.h"
#include "scene/SceneLights.h"
#include "scene/SceneSetup.h"

namespace {

// The attribute sits on a separate declaration because GCC does not take it after the declarator
// of a definition. With it the compiler checks each call's arguments against its format, those
// that the macros below expand to included.
std::string line(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string line(const char* format, ...)
{
    // Longer output is cut to 255 characters and the terminator, so text of unbounded length has
    // to be joined on outside this function, as the title and the display's view are.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// A vector or colour's three values for "%.3f"-like formats: what would show as -0.000 shows
// as 0.000.
struct Three {
    double x, y, z;
};
// The limit is half of the last digit that "%.3f" prints: -0.0004 becomes 0.0, while -0.0006 is
// kept and prints as -0.001.
double unsigned0(double x) { return std::fabs(x) < 5e-4 ? 0.0 : x; }
Three three(const Vec3& v) { return {unsigned0(v.x), unsigned0(v.y), unsigned0(v.z)}; }
#define VEC "(%.3f, %.3f, %.3f)"
#define RGB "%.3f %.3f %.3f"
// Gives the three arguments that one VEC or RGB takes. The expression is evaluated three times, so
// it must have no side effects.
#define ARGS(v) three(v).x, three(v).y, three(v).z

// Far below what a colour channel shows: 0 rather than 1e-30.
double shown(double x) { return std::fabs(x) < 5e-5 ? 0.0 : x; }

// Which channels of a sum went past 1: "", or " (clamps in red, blue)".
std::string clamps(const Vec3& sum)
{
    std::string names;
    const double c[3] = {sum.x, sum.y, sum.z};
    const char* const channel[3] = {"red", "green", "blue"};
    // Only a channel strictly above 1 is named: (1.2, 0.4, 1.0) gives " (clamps in red)", since a
    // sum of exactly 1 loses nothing.
    for (int i = 0; i < 3; i++)
        if (c[i] > 1.0) names += std::string(names.empty() ? "" : ", ") + channel[i];
    return names.empty() ? "" : " (clamps in " + names + ")";
}

// The values in t come ready from the lighting model; the light's flags only choose which of them
// get a line. The direction goes through the current viewMatrix, and the n.h or r.v label follows
// the current globalLighting, so both are read when the text is built and not from the inspection.
InspectionText::Light lightText(int i, const LightTerms& t, const phLightData& light, const phMaterialData& m)
{
    InspectionText::Light out;
    out.heading = line("light %d (%s, %s)", i + 1, lightKindName(sceneLightTable[i].kind), t.used ? "on" : "off");
    if (!t.used) return out;
    std::vector<std::string>& terms = out.terms;
    terms.push_back(line("l " VEC, ARGS(worldDirectionOf(t.toLight))));
    if (!light.IsDirectional) terms.push_back(line("d %.4g", t.distance));
    // A directional light has no distance to fall off with, so its attenuation is left out even
    // when the flag is set. With factors 1, 0.1 and 0.01 at d = 10 the divisor is 3, and the line
    // ends in 0.3333.
    if (light.IsAttenuated && !light.IsDirectional)
        terms.push_back(line("attenuation 1/(%.4g + %.4g d + %.4g d^2) = %.4g", light.ConstantAttenuation,
                             light.LinearAttenuation, light.QuadraticAttenuation, t.attenuation));
    if (light.IsSpotLight)
        terms.push_back(t.insideCone ? line("spot angle %.4g against cut-off %.4g, cos^%.4g = %.4g", t.spotAngle,
                                            t.cutoffAngle, light.SpotExponent, t.spot)
                                     : line("spot angle %.4g against cut-off %.4g (outside: 0)", t.spotAngle,
                                            t.cutoffAngle));
    terms.push_back(line("ambient " RGB, ARGS(t.ambient)));
    // "%.4g" would print a tiny factor in exponent form, so the factor goes through shown first;
    // the colours are already levelled by ARGS.
    terms.push_back(line("diffuse n.l %.4g -> " RGB, shown(t.nDotL), ARGS(t.diffuse)));
    terms.push_back(line("specular %s^%.4g = %.4g -> " RGB, globalLighting.UseHalfwayVector ? "(n.h)" : "(r.v)",
                         m.SpecularExponent, shown(t.specularPower), ARGS(t.specular)));
    return out;
}

// The separator goes in front of a part once something has been written, so an empty list gives an
// empty string and a single part stands alone.
std::string joined(const std::vector<std::string>& parts, const char* between)
{
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : between) + part;
    return out;
}

}  // namespace

InspectionText inspectionText(const PixelInspection& p)
{
    InspectionText text;
    // The name may be long (a model's part): appended, not formatted into a buffer.
    text.title = line("Pixel %d,%d: ", p.x, p.y) + printableText(p.name);
    text.colour = line("colour: computed %d %d %d, on screen %d %d %d", p.computed[0], p.computed[1], p.computed[2],
                       p.onScreen[0], p.onScreen[1], p.onScreen[2]);
    // The display's view there is what the screen shows: said in words, before the colour.
    if (!p.shownView.empty()) text.shown = "on screen: the display's " + p.shownView + " view, not the lit colour";
    // Where nothing was drawn only the title, the colour and perhaps the view's line are filled
    // in, which is why those are set above this return.
    if (p.object < 0 && p.lightBall < 0) return text;
    const LightingTerms& t = p.terms;
    text.point.push_back(line("position " VEC, ARGS(p.position)));
    text.point.push_back(t.hasNormal ? line("normal " VEC "%s", ARGS(p.normal), t.flipped ? " (back face, turned round)" : "")
                                     : std::string("normal none"));
    text.point.push_back(line("to eye " VEC, ARGS(p.toEye)));
    const phMaterialData& m = p.material;
    text.material.push_back(line("emissive " RGB, ARGS(m.EmissiveColor)));
    text.material.push_back(line("ambient " RGB, ARGS(m.AmbientColor)));
    text.material.push_back(line("diffuse " RGB, ARGS(m.DiffuseColor)));
    text.material.push_back(line("specular " RGB, ARGS(m.SpecularColor)));
    text.material.push_back(line("shininess %.4g%s", m.SpecularExponent, m.MaterialFlag ? ", two-sided" : ""));
    if (p.textured) {
        text.point.push_back(line("texture coordinates (%.3f, %.3f)", p.u, p.v));
        text.point.push_back(line("texture colour " RGB, ARGS(p.textureColor)));
        if (p.proceduralTexture) text.point.push_back("(the floor's pattern: from the frame)");
    } else {
        text.point.push_back("texture none");
    }
    // Without a normal no light gets an entry, though the sums below are still written. The index
    // runs through the scene's lights and the inspection's terms together, so it stops at the
    // smaller of the two limits.
    if (t.hasNormal)
        for (int i = 0; i < sceneLightCount() && i < phMaxLights; i++)
            text.lights.push_back(lightText(i, t.lights[i], sceneLights[i], m));
    // Used only to name the clamped channels on the "plus specular" line, which prints the
    // specular part alone. With textured red 0.7 and specular red 0.5 that line shows 0.500 yet
    // says that red clamps, because the total is 1.2.
    const Vec3 total(t.textured.x + t.specularClamped.x, t.textured.y + t.specularClamped.y,
                     t.textured.z + t.specularClamped.z);
    text.sums.push_back(line("emissive " RGB, ARGS(t.emissive)));
    text.sums.push_back(line("global ambient " RGB, ARGS(t.globalAmbient)));
    text.sums.push_back(line("sum " RGB "%s", ARGS(t.primary), clamps(t.primary).c_str()));
    text.sums.push_back(line("specular sum " RGB "%s", ARGS(t.specular), clamps(t.specular).c_str()));
    text.sums.push_back(line("texture applied " RGB, ARGS(t.textured)));
    text.sums.push_back(line("plus specular " RGB "%s", ARGS(t.specularClamped), clamps(total).c_str()));
    return text;
}

std::vector<std::string> inspectionLines(const PixelInspection& p)
{
    const InspectionText text = inspectionText(p);
    std::vector<std::string> lines{text.title};
    lines.insert(lines.end(), text.point.begin(), text.point.end());
    // The material is empty when the pixel showed nothing; without this test a bare "material: "
    // would be printed.
    if (!text.material.empty()) lines.push_back("material: " + joined(text.material, ", "));
    for (const InspectionText::Light& light : text.lights)
        lines.push_back(light.heading + (light.terms.empty() ? "" : ": " + joined(light.terms, ", ")));
    lines.insert(lines.end(), text.sums.begin(), text.sums.end());
    if (!text.shown.empty()) lines.push_back(text.shown);
    lines.push_back(text.colour);
    return lines;
}
