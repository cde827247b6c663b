// The lighting equations of the shaders evaluated on the CPU in double precision.
#include "tests/assets/PhongReference.h"

#include <algorithm>
#include <cmath>

namespace {

Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(double k, const Vec3& a) { return {k * a.x, k * a.y, k * a.z}; }
// Component-wise product: light colour times material colour.
Vec3 operator*(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Needs a vector of non-zero length, since it divides by that length; the normal is tested for
// this before it gets here.
Vec3 unit(const Vec3& a) { return (1.0 / a.Length()) * a; }
Vec3 clamp01(const Vec3& a)
{
    return {std::clamp(a.x, 0.0, 1.0), std::clamp(a.y, 0.0, 1.0), std::clamp(a.z, 0.0, 1.0)};
}
// x^e with 0^0 = 1.
double power(double x, double e) { return e == 0.0 ? 1.0 : (x > 0.0 ? std::pow(x, e) : 0.0); }

}  // namespace

// Keeps two running sums, one for emission, ambient and diffuse and one for specular, because the
// texture colour may scale only the first.
Vec3 phongReference(const phGlobalData& g, const phLightData lights[], const phMaterialData& m,
                    const SurfacePoint& point, const Vec3* textureColor)
{
    Vec3 primary, specular;
    if (g.EnableEmissive) primary = primary + m.EmissiveColor;
    if (g.EnableAmbient) primary = primary + g.GlobalAmbientColor * m.AmbientColor;

    Vec3 normal = point.normal;
    if (m.MaterialFlag && !point.frontFacing) normal = -1.0 * normal;
    // A zero normal has no direction to light, so the point keeps only its emission and global
    // ambient terms.
    if (normal.Length() > 0.0) {
        const Vec3 n = unit(normal);
        const Vec3 v = g.LocalViewer ? unit(-1.0 * point.position) : Vec3(0, 0, 1);
        // Bounds the loop whatever the caller sets: NumLights 100 reads eight lights, and a
        // negative count reads none.
        const int count = std::clamp(g.NumLights, 0, 8);
        for (int i = 0; i < count; ++i) {
            const phLightData& L = lights[i];
            if (!L.IsEnabled) continue;
            Vec3 l;
            double factor = 1.0;
            if (L.IsDirectional) {
                // For a directional light Position is the direction towards it, so there is no
                // distance and factor stays 1 even when IsAttenuated is set.
                l = unit(L.Position);
            } else {
                const Vec3 toLight = L.Position - point.position;
                const double d = toLight.Length();
                l = (1.0 / d) * toLight;
                if (L.IsAttenuated) {
                    // With constants 0.5, 0.2 and 0.05 at distance 2 the divisor is 0.5 + 0.4 +
                    // 0.2 = 1.1, so factor is about 0.91.
                    factor = 1.0 / (L.ConstantAttenuation + L.LinearAttenuation * d +
                                    L.QuadraticAttenuation * d * d);
                }
            }
            if (L.IsSpotLight) {
                const double spotCos = dot(-1.0 * l, unit(L.SpotDirection));
                // Outside the cone the light loses its ambient term too. The comparison is strict,
                // so a cosine equal to the cutoff still counts as inside.
                if (spotCos < L.SpotCosCutoff) continue;
                factor *= power(spotCos, L.SpotExponent);
            }
            const double nDotL = dot(n, l);
            if (g.EnableAmbient) primary = primary + factor * (L.AmbientColor * m.AmbientColor);
            if (g.EnableDiffuse)
                primary = primary + (factor * std::max(nDotL, 0.0)) * (L.DiffuseColor * m.DiffuseColor);
            // As the shader: a light in the surface's plane gives no highlight.
            if (g.EnableSpecular && nDotL > 1.0e-4) {
                // The two forms differ for the same exponent: with n and v both (0, 0, 1) and l
                // (0.6, 0, 0.8), the halfway base is about 0.95 and the reflection base 0.8.
                const double base = g.UseHalfwayVector ? dot(n, unit(l + v))
                                                       : dot((2.0 * nDotL) * n - l, v);
                specular = specular + (factor * power(std::max(base, 0.0), m.SpecularExponent)) *
                                          (L.SpecularColor * m.SpecularColor);
            }
        }
    }
    // Clamping has to come before the texture product: a sum of 1.8 under a texel of 0.5 gives
    // 0.5, not 0.9.
    primary = clamp01(primary);
    specular = clamp01(specular);
    if (textureColor) primary = primary * *textureColor;
    return clamp01(primary + specular);
}
