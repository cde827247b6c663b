// Gradient noise and its fractal sums.
#include "tools/make_textures_noise.h"

#include <cmath>

namespace {

uint32_t mix32(uint32_t h)
{
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// Lattice hash: cheap, since noise calls it eight times per sample.
uint32_t hash3(int a, int b, int c, uint32_t seed)
{
    uint32_t h = static_cast<uint32_t>(a) * 0x8da6b343U ^ static_cast<uint32_t>(b) * 0xd8163841U ^
                 static_cast<uint32_t>(c) * 0xcb1ab31fU ^ seed * 0x9e3779b9U;
    h ^= h >> 15;
    h *= 0x2c1b3c6dU;
    h ^= h >> 12;
    h *= 0x297a2d39U;
    return h ^ (h >> 15);
}

// Quintic fade: continuous second derivative, so no creases at cell borders.
float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * t; }

int wrap(int i, int period) { return period > 0 ? ((i % period) + period) % period : i; }

float grad2(uint32_t h, float x, float y)
{
    // Eight directions around the circle.
    static const float gx[8] = {1, -1, 0, 0, 0.7071f, -0.7071f, 0.7071f, -0.7071f};
    static const float gy[8] = {0, 0, 1, -1, 0.7071f, 0.7071f, -0.7071f, -0.7071f};
    return gx[h & 7] * x + gy[h & 7] * y;
}

// The twelve cube-edge directions, four of them twice to make sixteen; a table rather than
// a switch, since the pick is random and branches would mispredict.
const float kGrad3[16][3] = {{1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {1, 0, 1}, {-1, 0, 1},
                             {1, 0, -1}, {-1, 0, -1}, {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1},
                             {1, 1, 0}, {0, -1, 1}, {-1, 1, 0}, {0, -1, -1}};

float grad3(uint32_t h, float x, float y, float z)
{
    const float* g = kGrad3[h & 15];
    return g[0] * x + g[1] * y + g[2] * z;
}

}  // namespace

uint32_t hash32(int a, int b, uint32_t seed) { return mix32(hash3(a, b, 0x51ed27, seed)); }

float hash01(int a, int b, uint32_t seed) { return (hash32(a, b, seed) >> 8) * (1.0f / 16777216.0f); }

float noise2(float x, float y, uint32_t seed, int periodX)
{
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float dx = x - fx, dy = y - fy;
    int x0 = wrap(ix, periodX), x1 = x0 + 1 == periodX ? 0 : x0 + 1;
    float n00 = grad2(hash3(x0, iy, 0, seed), dx, dy);
    float n10 = grad2(hash3(x1, iy, 0, seed), dx - 1, dy);
    float n01 = grad2(hash3(x0, iy + 1, 0, seed), dx, dy - 1);
    float n11 = grad2(hash3(x1, iy + 1, 0, seed), dx - 1, dy - 1);
    float u = fade(dx), v = fade(dy);
    // Gradient noise peaks near ±0.71 in 2D; scale it to about ±1.
    return 1.4f * lerp(lerp(n00, n10, u), lerp(n01, n11, u), v);
}

float noise3(float x, float y, float z, uint32_t seed)
{
    float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
    float dx = x - fx, dy = y - fy, dz = z - fz;
    float u = fade(dx), v = fade(dy), w = fade(dz);
    float n[2][2][2];
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
                n[k][j][i] = grad3(hash3(ix + i, iy + j, iz + k, seed), dx - i, dy - j, dz - k);
    float z0 = lerp(lerp(n[0][0][0], n[0][0][1], u), lerp(n[0][1][0], n[0][1][1], u), v);
    float z1 = lerp(lerp(n[1][0][0], n[1][0][1], u), lerp(n[1][1][0], n[1][1][1], u), v);
    return lerp(z0, z1, w);
}

float fbm2(float x, float y, uint32_t seed, int octaves, int periodX)
{
    float sum = 0, amplitude = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * noise2(x, y, seed + 1013u * o, periodX);
        norm += amplitude;
        x *= 2;
        y *= 2;
        periodX *= 2;
        amplitude *= 0.5f;
    }
    return sum / norm * 1.6f;
}

float fbm3(float x, float y, float z, uint32_t seed, int octaves)
{
    float sum = 0, amplitude = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * noise3(x, y, z, seed + 1013u * o);
        norm += amplitude;
        // Double the frequency and shift, so the lattices of the octaves do not line up.
        x = x * 2 + 17.31f;
        y = y * 2 + 5.17f;
        z = z * 2 + 11.93f;
        amplitude *= 0.5f;
    }
    return sum / norm * 1.6f;
}
