// Vec3, three doubles.
#pragma once

// Three doubles: a point, a direction or an RGB colour.
struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    Vec3() = default;
    Vec3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    void Set(double x_, double y_, double z_) { x = x_; y = y_; z = z_; }

    double Length() const;
    // Multiplies each component by 1 / Length(). A zero vector becomes NaN.
    void Normalize();
    // a x b
    static Vec3 Cross(const Vec3& a, const Vec3& b);
};
