// Picture, a linear-RGB image being painted, row 0 at the bottom.
#pragma once

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

// A picture being painted: linear RGB in [0, 1], row 0 at the bottom (texture t = 0),
// the row order of a BMP file and of an OpenGL texture.
struct Rgb {
    float r, g, b;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    Picture(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, Rgb{0, 0, 0}) {}
    Rgb& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Rgb& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 6.28318530717959f;

inline float clamp01(float x) { return std::min(1.0f, std::max(0.0f, x)); }
inline float mix(float a, float b, float t) { return a + (b - a) * t; }
inline Rgb mix(Rgb a, Rgb b, float t) { return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t)}; }
inline Rgb scale(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }
inline float smoothstep(float e0, float e1, float x)
{
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}
// A colour written as 0xRRGGBB.
inline Rgb hex(unsigned v)
{
    return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f};
}

// Calls rowFunction(y) for every row 0 .. height - 1, spread over a few threads. Rows are
// painted independently, so the result does not depend on the number of threads.
template <class RowFunction>
void forEachRow(int height, RowFunction rowFunction)
{
    const int threads = static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([=] {
            for (int y = t; y < height; y += threads)
                rowFunction(y);
        });
    for (std::thread& worker : workers)
        worker.join();
}

// Calls paint(u, v) for every pixel centre, u from left to right and v from bottom to top,
// both in (0, 1), and stores the colour it returns.
template <class Paint>
void paintPixels(Picture& picture, Paint paint)
{
    forEachRow(picture.height, [&picture, paint](int y) {
        float v = (y + 0.5f) / picture.height;
        for (int x = 0; x < picture.width; ++x)
            picture.at(x, y) = paint((x + 0.5f) / picture.width, v);
    });
}
