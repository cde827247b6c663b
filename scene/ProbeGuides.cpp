// The inspected point's vectors as guide lines: N and V, and each light's L and R (or H).
#include <algorithm>
#include <vector>

#include "render/SharedState.h"
#include "scene/LightGuides.h"
#include "scene/PixelProbe.h"
#include "scene/SceneSetup.h"

namespace {

constexpr double vectorLength = 1.5;     // world units; R and H are drawn shorter than L
constexpr double reflectedLength = 1.0;

// A light's colour at full brightness (its brightest component 1), white for black.
Vec3 fullBright(const Vec3& c)
{
    const double most = std::max({c.x, c.y, c.z});
    return most > 0.0 ? Vec3(c.x / most, c.y / most, c.z / most) : Vec3(1, 1, 1);
}

void line(std::vector<GuideVertex>& out, const Vec3& from, const Vec3& direction, double length, const Vec3& colour)
{
    const Vec3 to(from.x + length * direction.x, from.y + length * direction.y, from.z + length * direction.z);
    const float r = static_cast<float>(colour.x), g = static_cast<float>(colour.y), b = static_cast<float>(colour.z);
    out.push_back({static_cast<float>(from.x), static_cast<float>(from.y), static_cast<float>(from.z), r, g, b});
    out.push_back({static_cast<float>(to.x), static_cast<float>(to.y), static_cast<float>(to.z), r, g, b});
}

Vec3 unitOf(Vec3 v)
{
    const double n = v.Length();
    return n > 0.0 ? Vec3(v.x / n, v.y / n, v.z / n) : v;
}

}  // namespace

void appendInspectionGuides(std::vector<GuideVertex>& out)
{
    const PixelInspection* p = currentInspection();
    if (!p || !p->terms.hasNormal || (p->object < 0 && p->lightBall < 0)) return;
    line(out, p->position, p->normal, vectorLength, Vec3(1, 1, 1));
    line(out, p->position, p->toEye, vectorLength, Vec3(0.6, 0.6, 0.6));
    for (int i = 0; i < p->terms.lightCount; i++) {
        const LightTerms& t = p->terms.lights[i];
        if (!t.used) continue;
        const Vec3 colour = fullBright(sceneLights[i].DiffuseColor);
        line(out, p->position, worldDirectionOf(t.toLight), vectorLength, colour);
        if (t.insideCone) line(out, p->position, unitOf(worldDirectionOf(t.reflected)), reflectedLength, colour);
    }
}
