// The planet pictures: the earth with clouds and Jupiter.
#include "tools/make_textures_noise.h"
#include "tools/make_textures_pictures.h"

namespace {

struct Point {
    float x, y, z;
};

// The point of the unit sphere at a longitude and latitude (radians). Noise sampled at these
// points is seamless around the globe and undistorted at the poles.
Point spherePoint(float longitude, float latitude)
{
    float c = std::cos(latitude);
    return {c * std::cos(longitude), std::sin(latitude), c * std::sin(longitude)};
}

// Equirectangular layout: u = longitude / 2 pi, v = 0 at the south pole and 1 at the north pole.
float latitudeOf(float v) { return (v - 0.5f) * kPi; }
float longitudeOf(float u) { return u * kTwoPi; }
float degrees(float radians) { return radians * (180.0f / kPi); }

constexpr int kGlobeWidth = 1024, kGlobeHeight = 512;

// ---- Earth ----

constexpr float kLandFraction = 0.30f;

// Terrain height: large shapes from fractal noise on a domain-warped sphere, so continents
// look irregular rather than blobby, plus unwarped fine detail (warping the fine octaves
// would smear them into streaks).
float terrainHeight(Point p)
{
    const float f = 1.2f, w = 0.4f, k = 1.2f;
    float wx = fbm3(p.x * f + 3.1f, p.y * f, p.z * f, 71, 2);
    float wy = fbm3(p.x * f, p.y * f + 7.7f, p.z * f, 72, 2);
    float wz = fbm3(p.x * f, p.y * f, p.z * f + 5.3f, 73, 2);
    float shapes = fbm3((p.x + w * wx) * k, (p.y + w * wy) * k, (p.z + w * wz) * k, 74, 5);
    return shapes + 0.1f * fbm3(p.x * 14, p.y * 14, p.z * 14, 79, 3);
}

// elevation: 0 at the coast, 1 on the highest peak; relief: slope towards the light.
Rgb landColour(Point p, float latitude, float elevation, float relief)
{
    const Rgb forest = hex(0x24501c), grass = hex(0x5e8236), desert = hex(0xc4a46c), rock = hex(0x76644e),
              tundra = hex(0x6e705a), snow = hex(0xf0f2f4);
    float lat = std::fabs(degrees(latitude));
    float moisture = fbm3(p.x * 2.5f + 9, p.y * 2.5f, p.z * 2.5f, 75, 3);
    // Deserts gather around 25 degrees unless the land there is moist; rain forest near the equator.
    float arid = std::exp(-(lat - 24) * (lat - 24) / 120.0f) - moisture * 1.2f - 0.35f;
    Rgb c = mix(forest, grass, smoothstep(-0.4f, 0.5f, -moisture + (lat > 12 ? 0.2f : -0.3f)));
    c = mix(c, desert, smoothstep(0.0f, 0.35f, arid));
    c = mix(c, tundra, smoothstep(52, 64, lat + 6 * moisture));
    c = mix(c, rock, smoothstep(0.3f, 0.6f, elevation));
    c = mix(c, snow, smoothstep(0.62f, 0.8f, elevation + std::max(0.0f, lat - 40) * 0.012f));
    return scale(c, 0.88f + clamp01(0.5f + relief * 10.0f) * 0.24f);
}

Rgb oceanColour(float depth)
{
    const Rgb coast = hex(0x3a8aaa), sea = hex(0x17477e), deep = hex(0x0a1f4c);
    Rgb c = mix(sea, deep, smoothstep(0.05f, 0.5f, depth));
    return mix(c, coast, 1.0f - smoothstep(0.0f, 0.05f, depth));
}

// Share of the sky covered by cloud, 0 to about 0.9.
float cloudCover(Point p, float latitude)
{
    // Swirled, slightly stretched east-west.
    float swirl = fbm3(p.x * 1.5f, p.y * 1.5f, p.z * 1.5f, 76, 2);
    float c = fbm3(p.x * 2.5f + 0.8f * swirl, p.y * 3.5f, p.z * 2.5f - 0.8f * swirl, 77, 5);
    float lat = std::fabs(degrees(latitude));
    // Cloudier at the equator and in the stormy mid-latitudes, clearer over the subtropics.
    float belt = 0.15f * (1.0f - smoothstep(0, 12, lat)) - 0.15f * std::exp(-(lat - 25) * (lat - 25) / 80.0f) +
                 0.12f * smoothstep(40, 60, lat);
    return smoothstep(0.2f, 0.85f, c + belt) * 0.92f;
}

}  // namespace

Picture makeEarth()
{
    const int w = kGlobeWidth, h = kGlobeHeight;
    Picture picture(w, h);
    std::vector<float> height(static_cast<size_t>(w) * h);
    forEachRow(h, [&](int y) {
        for (int x = 0; x < w; ++x)
            height[y * w + x] = terrainHeight(spherePoint(longitudeOf((x + 0.5f) / w), latitudeOf((y + 0.5f) / h)));
    });

    // Sea level chosen so that a fixed share of the map is land.
    std::vector<float> sorted = height;
    auto seaIt = sorted.begin() + static_cast<long>(sorted.size() * (1.0f - kLandFraction));
    std::nth_element(sorted.begin(), seaIt, sorted.end());
    const float seaLevel = *seaIt;
    const float top = *std::max_element(sorted.begin(), sorted.end());

    forEachRow(h, [&](int y) {
        float latitude = latitudeOf((y + 0.5f) / h);
        float lat = std::fabs(degrees(latitude));
        for (int x = 0; x < w; ++x) {
            Point p = spherePoint(longitudeOf((x + 0.5f) / w), latitude);
            float e = height[y * w + x];
            Rgb c;
            if (e >= seaLevel) {
                // Hill shading: light from the north-west.
                float west = height[y * w + (x + w - 1) % w], north = height[std::min(y + 1, h - 1) * w + x];
                c = landColour(p, latitude, (e - seaLevel) / (top - seaLevel), (north - e) + (west - e));
            } else {
                c = oceanColour(seaLevel - e);
            }
            if (lat > 60) {  // polar ice with a ragged edge
                float iceEdge = 74 + 4 * fbm3(p.x * 4, p.y * 4, p.z * 4, 78, 3);
                c = mix(c, hex(0xe6edf4), smoothstep(iceEdge - 1.0f, iceEdge + 1.0f, lat));
            }
            picture.at(x, y) = mix(c, hex(0xfafbfc), cloudCover(p, latitude));
        }
    });
    return picture;
}

// ---- Jupiter ----

namespace {

// Colours of the belts and zones from the south pole (-90 degrees) to the north pole, one
// every 6 degrees; colours in between are blended.
const unsigned kBandColours[] = {
    0x5a5650, 0x5e5a52, 0x66625a, 0x746c60, 0x867a68, 0xa49478, 0xc4b494, 0xa48a6c,
    0xd8cbaa, 0xe2d6b8, 0xb89474, 0xf0e4c8, 0xe8d8b8, 0xa8663e, 0xb87a50, 0xf2e8d0,
    0xeadcbc, 0x8e4e30, 0xa06440, 0xe4d4b2, 0xb08a68, 0xd6c6a6, 0xac9070, 0xc6b496,
    0xa08c72, 0x928672, 0x7c7466, 0x6c665c, 0x625e56, 0x5c5852, 0x5a5650};

Rgb bandColour(float latitudeDegrees)
{
    const int n = sizeof kBandColours / sizeof kBandColours[0];
    float f = clamp01((latitudeDegrees + 90) / 180.0f) * (n - 1);
    int i = std::min(static_cast<int>(f), n - 2);
    // Steep blend in the middle of each step, so bands have soft but distinct borders.
    return mix(hex(kBandColours[i]), hex(kBandColours[i + 1]), smoothstep(0.3f, 0.7f, f - i));
}

struct Oval {
    float longitude, latitude, a, b;  // centre and half-axes, radians
    bool red;
};
// The great red spot in the south tropical zone and a few small white ovals further south.
const Oval kOvals[] = {{3.6f, -0.384f, 0.21f, 0.105f, true},
                       {1.1f, -0.70f, 0.05f, 0.03f, false},
                       {5.0f, -0.71f, 0.045f, 0.028f, false},
                       {0.2f, -0.69f, 0.04f, 0.025f, false}};

// Oval coordinates of a position relative to an oval: 1 on its rim.
void ovalCoordinates(const Oval& oval, float longitude, float latitude, float& ex, float& ey)
{
    float dLon = longitude - oval.longitude;
    dLon -= kTwoPi * std::floor(dLon / kTwoPi + 0.5f);
    ex = dLon * std::cos(oval.latitude) / oval.a;
    ey = (latitude - oval.latitude) / oval.b;
}

Rgb paintJupiter(float u, float v)
{
    float longitude = longitudeOf(u), latitude = latitudeOf(v);

    // The flow around each oval turns the bands: sample them at a position rotated about
    // the oval's centre, by an angle that fades with the distance.
    float flowLongitude = longitude, flowLatitude = latitude;
    for (const Oval& oval : kOvals) {
        float ex, ey;
        ovalCoordinates(oval, longitude, latitude, ex, ey);
        float r2 = ex * ex + ey * ey;
        if (r2 > 9.0f)
            continue;
        float turn = 2.4f * std::exp(-r2 * 0.6f) * (1.0f - smoothstep(4.0f, 9.0f, r2));
        float sx = ex * std::cos(turn) - ey * std::sin(turn), sy = ex * std::sin(turn) + ey * std::cos(turn);
        flowLongitude = oval.longitude + sx * oval.a / std::cos(oval.latitude);
        flowLatitude = oval.latitude + sy * oval.b;
    }

    // Turbulence: long east-west waves and eddies that displace the band borders.
    Point p = spherePoint(flowLongitude, flowLatitude);
    float waves = fbm3(p.x * 2.5f, p.y * 10, p.z * 2.5f, 81, 4);
    float eddies = fbm3(p.x * 7 + waves, p.y * 24, p.z * 7, 82, 4);
    float bandLatitude = degrees(flowLatitude) + 2.5f * waves + 1.0f * eddies;
    Rgb c = bandColour(bandLatitude);
    // Fine streaks along the bands, and darker, mottled polar regions.
    float streaks = fbm3(p.x * 12, p.y * 70, p.z * 12, 83, 2);
    c = scale(c, 1.0f + 0.06f * eddies + 0.07f * streaks);
    float polar = smoothstep(48, 80, std::fabs(degrees(latitude)));
    if (polar > 0)
        c = scale(c, 1.0f - polar * (0.12f - 0.08f * fbm3(p.x * 8, p.y * 8, p.z * 8, 84, 3)));

    for (const Oval& oval : kOvals) {
        float ex, ey;
        ovalCoordinates(oval, longitude, latitude, ex, ey);
        float r = std::sqrt(ex * ex + ey * ey);
        if (r > 1.4f)
            continue;
        const Rgb collar = hex(0xf2e8d2);
        Rgb inside = hex(0xf6f2e8);
        if (oval.red) {  // red-orange, darker towards the rim, with swirls inside
            float swirl = fbm3(ex * 1.5f + 5, ey * 1.5f, r * 2, 85, 3);
            inside = mix(hex(0xd27e4c), hex(0xa8442a), smoothstep(0.2f, 1.0f, r + 0.2f * swirl));
        }
        c = mix(c, collar, 0.75f * smoothstep(0.95f, 1.05f, r) * (1.0f - smoothstep(1.15f, 1.4f, r)));
        c = mix(inside, c, smoothstep(0.92f, 1.02f, r));
    }
    return c;
}

}  // namespace

Picture makeJupiter()
{
    Picture picture(kGlobeWidth, kGlobeHeight);
    paintPixels(picture, paintJupiter);
    return picture;
}
