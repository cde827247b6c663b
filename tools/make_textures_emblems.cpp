// The emblem pictures: the mandala and the green star.
#include "tools/make_textures_pictures.h"

namespace {

// ---- Mandala ----

constexpr int kMandalaSize = 512;
constexpr float kPixel = 1.0f / kMandalaSize;

// Coverage of a shape from its signed distance in pixels (positive inside), anti-aliased.
float coverage(float insidePixels) { return clamp01(insidePixels + 0.5f); }

// Polar position of a pixel around the picture centre.
struct Polar {
    float r, angle;
};

float ringInside(Polar p, float r0, float r1) { return std::min(p.r - r0, r1 - p.r) / kPixel; }

// Half-width profiles of the petal shapes, as a share of one petal's angular slot, along q
// running from the inner (0) to the outer (1) radius of the ring.
float lotusProfile(float q) { return 0.42f * std::sin(kPi * std::pow(0.1f + 0.9f * q, 0.75f)); }
float roundProfile(float q) { return 0.42f * std::sqrt(std::max(0.0f, 1.0f - (2 * q - 1) * (2 * q - 1))); }
float spikeProfile(float q) { return 0.5f * (1.0f - q); }
float archProfile(float q) { return 0.5f * std::sqrt(std::max(0.0f, 1.0f - q * q)); }

// Signed distance (pixels, positive inside) to a ring of `count` petals between r0 and r1.
// phase 0.5 turns the ring by half a petal.
template <class Profile>
float petalsInside(Polar p, float r0, float r1, int count, float phase, Profile profile, float grow = 0)
{
    float q = (p.r - r0) / (r1 - r0);
    float a = p.angle * count / kTwoPi + phase;
    float f = std::fabs(a - std::round(a));
    float slotPixels = kTwoPi * p.r / count / kPixel;
    float across = (profile(clamp01(q)) - f) * slotPixels;
    return std::min(across, ringInside(p, r0, r1)) + grow;
}

// Paints `fill` with a `line`-coloured outline of the given width over c.
Rgb outlined(Rgb c, float inside, Rgb fill, Rgb line, float width = 1.5f)
{
    c = mix(c, line, coverage(inside));
    return mix(c, fill, coverage(inside - width));
}

Rgb paintMandala(float u, float v)
{
    const Rgb night = hex(0x140c2a), gold = hex(0xe8b830), deepGold = hex(0xb07818), crimson = hex(0xb01830),
              ruby = hex(0x7a0c24), magenta = hex(0xd02c8c), pink = hex(0xf49ac8), teal = hex(0x138a8a),
              emerald = hex(0x157a45), indigo = hex(0x2a2488), royal = hex(0x1f48b8), orange = hex(0xf07818),
              cream = hex(0xfbf0d0), white = hex(0xffffff);
    float dx = u - 0.5f, dy = v - 0.5f;
    Polar p{std::sqrt(dx * dx + dy * dy), std::atan2(dy, dx)};

    // Ground outside the disc, darkening towards the corners.
    Rgb c = scale(night, 1.0f - 0.6f * smoothstep(0.5f, 0.71f, p.r));

    // Outer rim and a ring of arches with a dot in each.
    c = mix(c, emerald, coverage(ringInside(p, 0.44f, 0.5f)));
    c = outlined(c, petalsInside(p, 0.452f, 0.49f, 32, 0, archProfile), crimson, gold);
    float dotA = p.angle * 32 / kTwoPi - std::round(p.angle * 32 / kTwoPi);
    float dotR = std::hypot(dotA * kTwoPi * p.r / 32, p.r - 0.462f);
    c = mix(c, gold, coverage((0.0055f - dotR) / kPixel));
    c = mix(c, gold, coverage(ringInside(p, 0.49f, 0.5f)));
    c = mix(c, deepGold, coverage(ringInside(p, 0.44f, 0.452f)));

    // Lotus petals on indigo, each with a smaller teal petal inside.
    c = mix(c, indigo, coverage(ringInside(p, 0.335f, 0.44f)));
    c = outlined(c, petalsInside(p, 0.337f, 0.44f, 24, 0.5f, lotusProfile), orange, ruby, 2.0f);
    c = outlined(c, petalsInside(p, 0.337f, 0.41f, 24, 0.5f, lotusProfile, -6.0f), teal, gold, 1.5f);
    c = mix(c, cream, coverage(ringInside(p, 0.327f, 0.337f)));

    // Crimson band with golden spikes pointing outwards.
    c = mix(c, crimson, coverage(ringInside(p, 0.245f, 0.327f)));
    c = outlined(c, petalsInside(p, 0.248f, 0.322f, 24, 0, spikeProfile), gold, orange, 2.0f);
    c = outlined(c, petalsInside(p, 0.248f, 0.322f, 24, 0.5f, spikeProfile, -5.0f), magenta, ruby, 1.0f);

    // Golden ring of small dots.
    c = mix(c, deepGold, coverage(ringInside(p, 0.228f, 0.245f)));
    float beadA = p.angle * 48 / kTwoPi - std::round(p.angle * 48 / kTwoPi);
    float beadR = std::hypot(beadA * kTwoPi * p.r / 48, p.r - 0.2365f);
    c = mix(c, cream, coverage((0.0055f - beadR) / kPixel));

    // Magenta petals on teal.
    c = mix(c, teal, coverage(ringInside(p, 0.135f, 0.228f)));
    c = outlined(c, petalsInside(p, 0.135f, 0.226f, 16, 0, lotusProfile), magenta, white, 1.5f);
    c = mix(c, pink, coverage(petalsInside(p, 0.15f, 0.2f, 16, 0, lotusProfile, -3.0f)));
    c = mix(c, gold, coverage(ringInside(p, 0.128f, 0.136f)));

    // Golden petals on royal blue around the centre.
    c = mix(c, royal, coverage(ringInside(p, 0.045f, 0.128f)));
    c = outlined(c, petalsInside(p, 0.048f, 0.125f, 12, 0.5f, roundProfile), gold, cream, 1.5f);
    c = mix(c, orange, coverage(petalsInside(p, 0.06f, 0.11f, 12, 0.5f, roundProfile, -2.5f)));

    // The jewel in the centre.
    c = mix(c, crimson, coverage(ringInside(p, -1.0f, 0.045f)));
    Rgb jewel = mix(white, gold, smoothstep(0.0f, 0.034f, p.r));
    return mix(c, jewel, coverage((0.034f - p.r) / kPixel));
}

// ---- Green star ----

constexpr int kStarSize = 631;
constexpr float kStarOuter = 0.46f;               // tip radius, inside the cap's circle of 0.5
constexpr float kStarInner = kStarOuter * 0.382f;  // the regular five-pointed star
const Rgb kGround = hex(0xf2eedc);

struct Vec2 {
    float x, y;
};

// The star outline, counter-clockwise from the top tip: even k are tips, odd k the inner
// corners.
struct StarOutline {
    Vec2 vertex[10];
    StarOutline()
    {
        for (int k = 0; k < 10; ++k) {
            float angle = kPi / 2 + k * kPi / 5;
            float radius = k % 2 ? kStarInner : kStarOuter;
            vertex[k] = {radius * std::cos(angle), radius * std::sin(angle)};
        }
    }
};
const StarOutline kStar;

Vec2 starVertex(int k) { return kStar.vertex[k]; }

float segmentDistance(Vec2 p, Vec2 a, Vec2 b)
{
    float ex = b.x - a.x, ey = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
    float t = clamp01((px * ex + py * ey) / (ex * ex + ey * ey));
    float dx = px - t * ex, dy = py - t * ey;
    return std::sqrt(dx * dx + dy * dy);
}

// Signed distance to the star outline, positive inside.
float starInside(Vec2 p)
{
    float distance = 1e9f;
    bool inside = false;
    for (int k = 0; k < 10; ++k) {
        Vec2 a = starVertex(k), b = starVertex((k + 1) % 10);
        distance = std::min(distance, segmentDistance(p, a, b));
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside ? distance : -distance;
}

// Brightness of the facet (one of ten triangles from the centre to the outline) that holds
// p: the star is a low pyramid lit from the upper left.
float facetLight(Vec2 p)
{
    float angle = std::atan2(p.y, p.x) - kPi / 2;
    int k = static_cast<int>(std::floor(angle / (kPi / 5)));
    k = ((k % 10) + 10) % 10;
    Vec2 a = starVertex(k), b = starVertex((k + 1) % 10);
    const float apex = 0.12f;
    // Normal of the triangle (centre raised to apex, a, b): cross(a - centre, b - centre).
    float nx = apex * (b.y - a.y), ny = apex * (a.x - b.x), nz = a.x * b.y - a.y * b.x;
    float len = std::sqrt(nx * nx + ny * ny + nz * nz);
    const float lx = -0.45f, ly = 0.55f, lz = 0.70f;  // unit light direction
    return 0.45f + 0.55f * std::max(0.0f, (nx * lx + ny * ly + nz * lz) / len);
}

Rgb paintStar(float u, float v)
{
    const Rgb green = hex(0x2fb848), line = hex(0x0c4a18);
    Vec2 p{u - 0.5f, v - 0.5f};
    float inside = starInside(p) * kStarSize;
    Rgb fill = scale(green, facetLight(p));
    Rgb c = mix(kGround, line, coverage(inside));
    return mix(c, fill, coverage(inside - 2.5f));
}

}  // namespace

Picture makeMandala()
{
    Picture picture(kMandalaSize, kMandalaSize);
    paintPixels(picture, paintMandala);
    return picture;
}

Picture makeGreenStar()
{
    Picture picture(kStarSize, kStarSize);
    paintPixels(picture, paintStar);
    return picture;
}
