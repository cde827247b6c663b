// The single-precision mesh angles and their sines and cosines.
#pragma once

#include <cmath>

#include "math/Pi.h"

// Mesh angles are single-precision values; their sines and cosines are evaluated in double
// precision and stored as floats.

// Angle of step i of n around a full turn: (i mod n) * 2pi / n, multiplied first, then divided.
inline float TurnAngle(int i, int n)
{
    return static_cast<float>(i % n) * twoPiFloat / static_cast<float>(n);
}

struct SinCos {
    float sin, cos;
};

inline SinCos SinCosOf(float angle)
{
    const double a = static_cast<double>(angle);
    return {static_cast<float>(std::sin(a)), static_cast<float>(std::cos(a))};
}
