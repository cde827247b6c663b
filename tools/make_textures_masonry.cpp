// The brick wall and marble pictures.
#include "tools/make_textures_noise.h"
#include "tools/make_textures_pictures.h"

namespace {

// Brick wall layout, in pixels of the 1152 x 576 picture (16 courses of 12 bricks).
constexpr int kWallWidth = 1152;
constexpr int kWallHeight = 576;
constexpr float kCourse = 36.0f;
constexpr float kBrickLength = 96.0f;
constexpr float kJointHalf = 2.6f;

const Rgb kBrickTones[] = {hex(0x8e3b26), hex(0xa24a2c), hex(0x7a3020), hex(0xb0603a), hex(0x6a2c22)};
const Rgb kMortar = hex(0xb8b2a4);

Rgb brickColour(int course, int column)
{
    float pick = hash01(course, column, 11);
    int tone = static_cast<int>(pick * 5) % 5;
    // Occasional over-fired brick: much darker.
    if (hash01(course, column, 12) < 0.06f)
        return scale(kBrickTones[4], 0.75f);
    float brightness = 0.88f + 0.24f * hash01(course, column, 13);
    return scale(kBrickTones[tone], brightness);
}

Rgb paintBrickWall(float u, float v)
{
    float x = u * kWallWidth, y = v * kWallHeight;
    int course = static_cast<int>(y / kCourse);
    float shifted = x + (course % 2 ? kBrickLength * 0.5f : 0.0f);
    int column = static_cast<int>(shifted / kBrickLength);
    float lx = shifted - column * kBrickLength;
    float ly = y - course * kCourse;

    // Distance from the nearest joint, with a ragged edge.
    float edge = std::min(std::min(lx, kBrickLength - lx), std::min(ly, kCourse - ly));
    float ragged = 1.1f * noise2(x * 0.21f, y * 0.21f, 21) + 0.5f * noise2(x * 0.6f, y * 0.6f, 22);
    float inset = edge - kJointHalf + ragged;

    float dirt = 1.0f + 0.08f * fbm2(u * 5, v * 2.5f, 23, 4);
    if (inset < 0) {
        // Mortar, darker just under the brick above, where it lies in shadow.
        float grain = 0.06f * fbm2(x * 0.25f, y * 0.25f, 24, 3);
        float shadow = (kCourse - ly < kJointHalf + 2.0f) ? 0.82f : 1.0f;
        return scale(kMortar, (1.0f + grain) * shadow * dirt);
    }

    Rgb c = brickColour(course, column);
    // Rough fired clay: grain, blotches and the odd dark speck.
    float grain = 0.10f * fbm2(x * 0.12f, y * 0.12f, 25, 4) + 0.05f * noise2(x * 0.9f, y * 0.9f, 26);
    float blotch = 0.10f * noise2(x * 0.03f + column * 7.1f, y * 0.05f + course * 3.3f, 27);
    float speck = hash01(static_cast<int>(x), static_cast<int>(y), 28) > 0.992f ? 0.6f : 1.0f;
    // Worn, rounded edges: lit from above, so the top edge is brighter, the bottom darker.
    float bevel = smoothstep(0.0f, 3.0f, inset);
    float toTop = kCourse - kJointHalf - ly, toBottom = ly - kJointHalf;
    float light = 1.0f + 0.12f * (1.0f - smoothstep(0.0f, 4.0f, toTop)) -
                  0.18f * (1.0f - smoothstep(0.0f, 4.0f, toBottom));
    float k = (1.0f + grain + blotch) * speck * light * dirt * (0.8f + 0.2f * bevel);
    return scale(c, k);
}

// Turbulence: a sum of octaves of |noise|, whose creases give marble its flowing veins.
float turbulence(float x, float y, uint32_t seed, int octaves)
{
    float sum = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * std::fabs(noise2(x, y, seed + o));
        x *= 2;
        y *= 2;
        amplitude *= 0.5f;
    }
    return sum;
}

Rgb paintMarble(float u, float v)
{
    const Rgb white = hex(0xf3f1ec), cloud = hex(0xdcd9d4), halo = hex(0xb8b8bc), vein = hex(0x55585f),
              gold = hex(0xa98c60);
    // Soft grey clouds in the stone.
    Rgb c = mix(white, cloud, smoothstep(-0.3f, 1.0f, fbm2(u * 2.5f, v * 2.5f, 51, 4)));
    // Main veins: a diagonal sine, warped by turbulence; near its zeros lie dark veins in a
    // soft grey halo.
    float wave = std::sin((u * 1.0f + v * 0.6f) * 13.0f + 2.8f * turbulence(u * 2.0f, v * 2.0f, 52, 5));
    float nearVein = 1.0f - std::fabs(wave);
    float strength = smoothstep(-0.6f, 0.6f, fbm2(u * 1.5f + 4, v * 1.5f, 55, 3));  // veins fade in and out
    c = mix(c, halo, 0.45f * strength * std::pow(nearVein, 6.0f));
    c = mix(c, vein, 0.7f * strength * std::pow(nearVein, 40.0f));
    // Thinner veins with a golden tint, running across the main ones.
    float wave2 = std::sin((v * 1.0f - u * 0.45f) * 11.0f + 1.6f * turbulence(u * 3.0f + 7, v * 3.0f, 53, 4));
    c = mix(c, gold, 0.4f * std::pow(1.0f - std::fabs(wave2), 30.0f));
    // A faint fine grain so large areas do not look flat.
    return scale(c, 1.0f + 0.02f * noise2(u * 300, v * 300, 54));
}

}  // namespace

Picture makeBrickWall()
{
    Picture picture(kWallWidth, kWallHeight);
    paintPixels(picture, paintBrickWall);
    return picture;
}

Picture makeMarble()
{
    Picture picture(768, 768);
    paintPixels(picture, paintMarble);
    return picture;
}
