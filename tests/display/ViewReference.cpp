// The views from the lighting reference: a term alone is the lit colour with the other terms
// switched off, a light alone the lit colour with the other lights, the emission and the
// global ambient light off; the factors and the normal are worked out here.
#include "tests/display/ViewReference.h"

#include <algorithm>
#include <cmath>

namespace {

Vec3 scaled(double k, const Vec3& a) { return {k * a.x, k * a.y, k * a.z}; }
Vec3 unit(const Vec3& a) { return scaled(1.0 / a.Length(), a); }

double power(double x, double e) { return e == 0.0 ? 1.0 : (x > 0.0 ? std::pow(x, e) : 0.0); }

Vec3 grey(double f)
{
    const double c = std::clamp(f, 0.0, 1.0);
    return {c, c, c};
}

// Light k's attenuation (spot false) or spot factor (spot true) at point, or 0 where the
// shader's loop does not reach it.
double lightFactor(const phGlobalData& g, const phLightData& L, int k, const SurfacePoint& point, bool spot)
{
    if (k >= std::clamp(g.NumLights, 0, phMaxLights) || !L.IsEnabled || point.normal.Length() == 0.0) return 0.0;
    const Vec3 toLight = L.IsDirectional ? L.Position
                                         : Vec3(L.Position.x - point.position.x, L.Position.y - point.position.y,
                                                L.Position.z - point.position.z);
    const double d = toLight.Length();
    if (!spot) {
        if (!L.IsAttenuated || L.IsDirectional) return 1.0;
        return 1.0 / (L.ConstantAttenuation + L.LinearAttenuation * d + L.QuadraticAttenuation * d * d);
    }
    if (!L.IsSpotLight) return 1.0;
    const Vec3 l = scaled(1.0 / d, toLight);
    const Vec3 axis = unit(L.SpotDirection);
    const double spotCos = -(l.x * axis.x + l.y * axis.y + l.z * axis.z);
    return spotCos < L.SpotCosCutoff ? 0.0 : power(spotCos, L.SpotExponent);
}

}  // namespace

Vec3 viewReference(const phGlobalData& global, const phLightData lights[], const phMaterialData& m,
                   const SurfacePoint& point, const DisplayView& view, const Mat4& eyeToWorld)
{
    phGlobalData g = global;
    if (view.halfway >= 0) g.UseHalfwayVector = view.halfway == 1;
    phLightData alone[phMaxLights];
    std::copy(lights, lights + phMaxLights, alone);
    switch (view.show) {
    case Show::Lit: break;
    case Show::Normals: {
        Vec3 n = point.normal;
        if (m.MaterialFlag && !point.frontFacing) n = scaled(-1.0, n);
        const Vec3 w = n.Length() > 0.0 ? eyeToWorld.TransformDirection(unit(n)) : Vec3();
        return {std::clamp((w.x + 1) / 2, 0.0, 1.0), std::clamp((w.y + 1) / 2, 0.0, 1.0),
                std::clamp((w.z + 1) / 2, 0.0, 1.0)};
    }
    case Show::Emissive: g.EnableAmbient = g.EnableDiffuse = g.EnableSpecular = false; break;
    case Show::Ambient: g.EnableEmissive = g.EnableDiffuse = g.EnableSpecular = false; break;
    case Show::Diffuse: g.EnableEmissive = g.EnableAmbient = g.EnableSpecular = false; break;
    case Show::Specular: g.EnableEmissive = g.EnableAmbient = g.EnableDiffuse = false; break;
    case Show::Attenuation: return grey(lightFactor(g, lights[view.light], view.light, point, false));
    case Show::Spot: return grey(lightFactor(g, lights[view.light], view.light, point, true));
    case Show::Light:
        g.EnableEmissive = false;
        g.GlobalAmbientColor = Vec3();
        for (int i = 0; i < phMaxLights; ++i) alone[i].IsEnabled = alone[i].IsEnabled && i == view.light;
        break;
    }
    return evaluateLighting(g, alone, m, point, nullptr).color;
}
