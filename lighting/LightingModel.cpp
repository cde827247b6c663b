// evaluateLighting: the shaders' light loop, term by term, in double precision.
#include "lighting/LightingModel.h"

#include <algorithm>
#include <cmath>

namespace {

const double degreesPerRadian = 180.0 / 3.141592653589793;

Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(double k, const Vec3& a) { return {k * a.x, k * a.y, k * a.z}; }
// Component-wise product: light colour times material colour.
Vec3 operator*(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The vector must not have zero length: the division would give infinite or NaN components.
// evaluateLighting tests the surface normal for this before it calls here.
Vec3 unit(const Vec3& a) { return (1.0 / a.Length()) * a; }
Vec3 clamp01(const Vec3& a)
{
    return {std::clamp(a.x, 0.0, 1.0), std::clamp(a.y, 0.0, 1.0), std::clamp(a.z, 0.0, 1.0)};
}
// x^e with 0^0 = 1, as the shaders' pow is used.
double power(double x, double e) { return e == 0.0 ? 1.0 : (x > 0.0 ? std::pow(x, e) : 0.0); }
// Rounding can put the dot product of two unit vectors slightly above 1, where acos gives NaN; the
// clamp makes that 0 degrees.
double degreesOf(double cosine) { return std::acos(std::clamp(cosine, -1.0, 1.0)) * degreesPerRadian; }

// One light's terms at the point with unit normal n and unit direction to the eye v.
LightTerms lightTerms(const phGlobalData& g, const phLightData& L, const phMaterialData& m,
                      const Vec3& position, const Vec3& n, const Vec3& v)
{
    LightTerms t;
    t.used = true;
    // For a directional light Position is itself the direction towards the light. Distance stays 0
    // and attenuation 1, even when IsAttenuated is set.
    if (L.IsDirectional) {
        t.toLight = unit(L.Position);
    } else {
        const Vec3 toLight = L.Position - position;
        t.distance = toLight.Length();
        t.toLight = (1.0 / t.distance) * toLight;
        if (L.IsAttenuated)
            t.attenuation = attenuationAt(L.ConstantAttenuation, L.LinearAttenuation, L.QuadraticAttenuation,
                                          t.distance);
    }
    if (L.IsSpotLight) {
        // toLight is negated to run from the light to the point, the same sense as the spot's
        // axis.
        const double spotCos = dot(-1.0 * t.toLight, unit(L.SpotDirection));
        t.spotAngle = degreesOf(spotCos);
        t.cutoffAngle = degreesOf(L.SpotCosCutoff);
        // Cosines fall as angles grow, so inside means at least the cut-off: with a cut-off of
        // 0.8, a cosine of 0.9 is inside and 0.7 outside.
        t.insideCone = spotCos >= L.SpotCosCutoff;
        t.spot = t.insideCone ? power(spotCos, L.SpotExponent) : 0.0;
    }
    t.nDotL = dot(n, t.toLight);
    const double factor = t.attenuation * t.spot;
    // Outside the cone the angles, distance and nDotL are kept for display, but reflected and the
    // three colours stay at their defaults, ambient included.
    if (!t.insideCone) return t;
    t.reflected = g.UseHalfwayVector ? unit(t.toLight + v) : (2.0 * t.nDotL) * n - t.toLight;
    if (g.EnableAmbient) t.ambient = factor * (L.AmbientColor * m.AmbientColor);
    if (g.EnableDiffuse) t.diffuse = (factor * std::max(t.nDotL, 0.0)) * (L.DiffuseColor * m.DiffuseColor);
    // As the shader: a light in the surface's plane gives no highlight.
    if (g.EnableSpecular && t.nDotL > 1.0e-4) {
        // Halfway mode compares the normal with h, the other mode compares the eye direction with
        // r. The same flag chose what reflected holds, so the two choices must stay in step.
        t.specularBase = std::max(dot(g.UseHalfwayVector ? n : v, t.reflected), 0.0);
        t.specularPower = power(t.specularBase, m.SpecularExponent);
        t.specular = (factor * t.specularPower) * (L.SpecularColor * m.SpecularColor);
    }
    return t;
}

}  // namespace

LightingTerms evaluateLighting(const phGlobalData& g, const phLightData lights[], const phMaterialData& m,
                               const SurfacePoint& point, const Vec3* textureColor)
{
    LightingTerms r;
    if (g.EnableEmissive) r.emissive = m.EmissiveColor;
    if (g.EnableAmbient) r.globalAmbient = g.GlobalAmbientColor * m.AmbientColor;
    r.primary = r.emissive + r.globalAmbient;
    // Keeps the loop below inside r.lights: a NumLights of 12 counts as 8, and -1 as 0.
    r.lightCount = std::clamp(g.NumLights, 0, phMaxLights);
    // The eye is the origin of eye space, so the direction to it is the negated position.
    r.toEye = g.LocalViewer ? unit(-1.0 * point.position) : Vec3(0, 0, 1);

    Vec3 normal = point.normal;
    r.flipped = m.MaterialFlag && !point.frontFacing;
    if (r.flipped) normal = -1.0 * normal;
    // Tested before unit is called, which would divide by zero. Without a normal the light loop is
    // skipped and the sums keep emission and global ambient only.
    r.hasNormal = normal.Length() > 0.0;
    if (r.hasNormal) {
        r.normal = unit(normal);
        for (int i = 0; i < r.lightCount; ++i) {
            // Skipped lights keep their slot with used false, so index i means the same light in
            // lights and r.lights.
            if (!lights[i].IsEnabled) continue;
            const LightTerms& t = r.lights[i] = lightTerms(g, lights[i], m, point.position, r.normal, r.toEye);
            r.primary = r.primary + t.ambient + t.diffuse;
            r.specular = r.specular + t.specular;
        }
    }
    // Clamping comes before texturing and changes the result: a primary of 1.6 becomes 1, and a
    // texture value of 0.5 then gives 0.5, not 0.8. Adding a specular of 0.7 makes 1.2, which the
    // last clamp brings to 1.
    r.primaryClamped = clamp01(r.primary);
    r.specularClamped = clamp01(r.specular);
    r.textured = textureColor ? r.primaryClamped * *textureColor : r.primaryClamped;
    r.color = clamp01(r.textured + r.specularClamped);
    return r;
}

// The sum must not be 0. With 1, 0.1 and 0.01 at distance 10 it is 1 + 1 + 1, so a third of the
// light arrives.
double attenuationAt(double constant, double linear, double quadratic, double distance)
{
    return 1.0 / (constant + linear * distance + quadratic * distance * distance);
}

// Takes degrees but a cosine for the cut-off, as lightTerms does. At 60 degrees with exponent 2, a
// cut-off of 0.4 gives 0.25 and one of 0.6 gives 0.
double spotFactorAt(double degrees, double cosCutoff, double exponent)
{
    const double cosine = std::cos(degrees / degreesPerRadian);
    return cosine >= cosCutoff ? power(cosine, exponent) : 0.0;
}

// From 90 degrees on the cosine counts as 0, so the result is 0, or 1 when shininess is 0. At 60
// degrees a shininess of 3 gives 0.125.
double specularLobeAt(double degrees, double shininess)
{
    return power(std::max(std::cos(degrees / degreesPerRadian), 0.0), shininess);
}
