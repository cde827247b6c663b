// Where a world point lands in the window, from the camera's definition alone.
#pragma once

// Where a world point lands in the window, worked out from the camera's definition on its
// own (orbit about the pivot (0, 3.5, 0), then the symmetric frustum whose half-extents at
// depth 20 are 8 x 6 stretched to the window's aspect), without the program's matrices.

#include <cmath>

struct ViewState {
    double azimuth = 0.0;
    double elevation = 0.25;
    double distance = 0.0;
    int width = 800;
    int height = 600;
};

struct WindowPoint {
    double x = 0.0;       // from the left edge, in pixels
    double yUp = 0.0;     // from the bottom edge (GL's window y)
    double depth = 0.0;   // distance in front of the eye
    int column() const { return static_cast<int>(std::floor(x)); }
    int rowFromBottom() const { return static_cast<int>(std::floor(yUp)); }
};

// Eye coordinates: translate the pivot to the origin, turn by -azimuth about y, tilt by
// elevation about x, push back by 29 + distance.
inline void eyeCoordinates(const ViewState& v, double px, double py, double pz, double out[3])
{
    double x = px, y = py - 3.5, z = pz;
    const double b = -v.azimuth;
    const double x1 = x * std::cos(b) + z * std::sin(b);
    const double z1 = -x * std::sin(b) + z * std::cos(b);
    x = x1;
    z = z1;
    const double a = v.elevation;
    const double y2 = y * std::cos(a) - z * std::sin(a);
    const double z2 = y * std::sin(a) + z * std::cos(a);
    out[0] = x;
    out[1] = y2;
    out[2] = z2 - (29.0 + v.distance);
}

inline void viewHalfExtents(const ViewState& v, double& halfWidth, double& halfHeight)
{
    const double ratio = (v.width * 6.0) / (v.height * 8.0);
    if (ratio > 1.0) {
        halfWidth = ratio * 8.0;
        halfHeight = 6.0;
    } else {
        halfWidth = 8.0;
        halfHeight = 6.0 / ratio;
    }
}

inline WindowPoint projectToWindow(const ViewState& v, double px, double py, double pz)
{
    double e[3];
    eyeCoordinates(v, px, py, pz, e);
    double halfWidth, halfHeight;
    viewHalfExtents(v, halfWidth, halfHeight);
    const double depth = -e[2];
    const double ndcX = 20.0 * e[0] / (halfWidth * depth);
    const double ndcY = 20.0 * e[1] / (halfHeight * depth);
    WindowPoint w;
    w.x = (ndcX + 1.0) * 0.5 * v.width;
    w.yUp = (ndcY + 1.0) * 0.5 * v.height;
    w.depth = depth;
    return w;
}

// Radius in pixels of a ball of the given radius at the given depth (small-angle estimate).
inline double projectedRadius(const ViewState& v, double radius, double depth)
{
    double halfWidth, halfHeight;
    viewHalfExtents(v, halfWidth, halfHeight);
    return 20.0 * radius / (halfWidth * depth) * 0.5 * v.width;
}
