// The rough wood picture.
#include "tools/make_textures_noise.h"
#include "tools/make_textures_pictures.h"

namespace {

// The side of the unit cylinder is 2 pi around (s) and 2 long (t): one unit of t is pi
// times shorter on screen than one unit of s, so the painting works in y = t * kAspect.
constexpr float kAspect = 2.0f / kTwoPi;
constexpr int kRings = 60;  // grain lines around the cylinder; an integer keeps s seamless

struct Knot {
    float u, v, size;  // size: half-width of the knot along s
};
const Knot kKnots[] = {{0.17f, 0.32f, 0.016f}, {0.56f, 0.74f, 0.012f}, {0.84f, 0.20f, 0.010f}};

// Signed offset along s from u0 to u, the short way around.
float aroundOffset(float u, float u0)
{
    float d = u - u0;
    return d - std::floor(d + 0.5f);
}

Rgb paintWood(float u, float v)
{
    const Rgb early = hex(0xb07c4c), late = hex(0x5a3218), dark = hex(0x2e1a0c), weathered = hex(0x8a7a66);
    float y = v * kAspect;

    // Grain lines run along t; they wander and bend round the knots.
    float grain = u * kRings + 3.0f * fbm2(u * 4, y * 1.2f, 61, 4, 4) + 0.5f * noise2(u * 24, y * 4, 62, 24);
    float knotCore = 0;
    for (const Knot& knot : kKnots) {
        float dx = aroundOffset(u, knot.u) / knot.size, dy = (v - knot.v) * kAspect / (knot.size * 1.8f);
        float d2 = dx * dx + dy * dy;
        // Close to the knot the lines turn into rings around it, blending into the straight
        // grain further out.
        float aroundKnot = knot.u * kRings + 0.8f * std::sqrt(d2);
        grain = mix(grain, aroundKnot, std::exp(-d2 * 0.12f));
        knotCore = std::max(knotCore, 1.0f - smoothstep(0.55f, 0.8f, std::sqrt(d2)));
    }

    // Each ring: pale early wood darkening into a sharp band of late wood; rings differ a little.
    float ringIndex = std::floor(grain);
    float ring = grain - ringIndex;
    int wrapped = ((static_cast<int>(ringIndex) % kRings) + kRings) % kRings;
    float lateness = smoothstep(0.55f, 0.9f, ring) * (1.0f - smoothstep(0.93f, 1.0f, ring));
    Rgb c = mix(early, late, 0.1f + 0.8f * lateness);
    c = scale(c, 0.9f + 0.2f * hash01(wrapped, 0, 63));

    // Fibres and pores: fine streaks, long along t and narrow across.
    float fibres = 0.6f * noise2(u * 200, y * 8, 64, 200) + 0.4f * noise2(u * 400, y * 14, 65, 400);
    c = scale(c, 1.0f + 0.14f * fibres);
    float pores = smoothstep(0.45f, 0.75f, noise2(u * 420, y * 36, 66, 420));
    c = mix(c, dark, 0.5f * pores);
    // Rough, weathered surface: greyed patches and long cracks along the grain.
    c = mix(c, weathered, 0.35f * smoothstep(-0.2f, 0.8f, fbm2(u * 6, y * 3, 67, 3, 6)));
    float crackLine = std::fabs(noise2(u * 36, y * 1.5f, 68, 36));
    float crack = (1.0f - smoothstep(0.0f, 0.025f, crackLine)) * smoothstep(0.2f, 0.5f, noise2(u * 8, y * 2.5f, 69, 8));
    c = mix(c, dark, 0.8f * crack);

    // Knots: dark cores with a reddish rim.
    return mix(c, mix(hex(0x6a3a1c), dark, knotCore), knotCore);
}

}  // namespace

Picture makeRoughWood()
{
    Picture picture(1024, 512);
    paintPixels(picture, paintWood);
    return picture;
}
