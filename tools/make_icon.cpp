// make_icon: paints the programs' icon, a sphere lit with the Phong model by the scene's
// three point-light colours, as an RGBA PNG of SIZE x SIZE pixels on a clear background.
//   make_icon OUT.png SIZE
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <stb_image_write.h>

#include "math/Vec3.h"

namespace {

double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 unit(Vec3 v)
{
    v.Normalize();
    return v;
}

// Directions towards the lights, seen from the sphere, with their colours: the scene's
// white-grey, yellow and teal point lights, from the upper left, above and the right.
struct Light {
    Vec3 towards;
    Vec3 colour;
};
const Light lights[] = {
    {unit({-0.7, 0.6, 0.8}), {0.8, 0.8, 0.8}},
    {unit({0.1, 0.9, 0.5}), {0.7, 0.7, 0.2}},
    {unit({0.8, -0.1, 0.6}), {0.3, 0.5, 0.5}},
};
const Vec3 material{0.85, 0.55, 0.35};  // a warm, wood-like diffuse colour
const double ambient = 0.12;
const double shininess = 40.0;
const Vec3 towardsViewer{0.0, 0.0, 1.0};

// The lit colour of the sphere's point with unit normal n (the sphere faces the viewer).
Vec3 phong(const Vec3& n)
{
    Vec3 c{material.x * ambient, material.y * ambient, material.z * ambient};
    for (const Light& light : lights) {
        const double diffuse = std::max(0.0, dot(n, light.towards));
        const double along = 2.0 * dot(n, light.towards);
        const Vec3 reflected{along * n.x - light.towards.x, along * n.y - light.towards.y,
                             along * n.z - light.towards.z};
        const double specular =
            diffuse > 0.0 ? std::pow(std::max(0.0, dot(reflected, towardsViewer)), shininess) : 0.0;
        c.x += light.colour.x * (material.x * diffuse + specular);
        c.y += light.colour.y * (material.y * diffuse + specular);
        c.z += light.colour.z * (material.z * diffuse + specular);
    }
    return c;
}

unsigned char byte(double v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

}  // namespace

int main(int argc, char** argv)
{
    const int size = argc == 3 ? std::atoi(argv[2]) : 0;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: make_icon OUT.png SIZE (16 to 1024)\n");
        return 2;
    }
    // Each pixel is the mean of 4 x 4 samples, so that the sphere's rim is smooth; the
    // colour is averaged over the samples that fall on the sphere, weighted by coverage.
    const int samples = 4;
    const double radius = 0.46 * size;
    std::vector<unsigned char> rgba(static_cast<size_t>(size) * size * 4, 0);
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            Vec3 sum;
            int covered = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const double x = (column + (sx + 0.5) / samples - 0.5 * size) / radius;
                    const double y = (0.5 * size - row - (sy + 0.5) / samples) / radius;
                    const double rr = x * x + y * y;
                    if (rr > 1.0) continue;
                    const Vec3 c = phong({x, y, std::sqrt(1.0 - rr)});
                    sum = {sum.x + c.x, sum.y + c.y, sum.z + c.z};
                    ++covered;
                }
            }
            if (covered == 0) continue;
            unsigned char* p = &rgba[(static_cast<size_t>(row) * size + column) * 4];
            p[0] = byte(sum.x / covered);
            p[1] = byte(sum.y / covered);
            p[2] = byte(sum.z / covered);
            p[3] = byte(static_cast<double>(covered) / (samples * samples));
        }
    }
    if (!stbi_write_png(argv[1], size, size, 4, rgba.data(), size * 4)) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
