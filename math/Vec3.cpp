// Vec3: length, normalisation and cross product.
#include "math/Vec3.h"

#include <cmath>

double Vec3::Length() const { return std::sqrt(x * x + y * y + z * z); }

void Vec3::Normalize()
{
    const double k = 1.0 / Length();
    x *= k;
    y *= k;
    z *= k;
}

Vec3 Vec3::Cross(const Vec3& a, const Vec3& b)
{
    // x cross y gives z: (1,0,0) and (0,1,0) yield (0,0,1). Swapping a and b flips the sign.
    return Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
