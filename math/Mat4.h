// Mat4, the column-major 4 x 4 matrix of doubles.
#pragma once

#include "math/Vec3.h"

// 4 x 4 matrix of doubles in column-major order: row r, column c is m[4c + r].
// Every transform multiplies on the right: M.Translate(...) makes M = M * T.
class Mat4 {
public:
    double m[16] = {};

    double& operator[](int k) { return m[k]; }
    double operator[](int k) const { return m[k]; }
    // Element at row r, column c.
    double At(int r, int c) const { return m[4 * c + r]; }

    void SetIdentity();
    // this = this * b; b must be another matrix.
    void PostMultiply(const Mat4& b);
    // this = this * R, R turning counter-clockwise by angle (radians) about the normalised axis.
    void Rotate(double angle, double x, double y, double z);
    void Translate(double tx, double ty, double tz);
    void Scale(double s);
    void Scale(double sx, double sy, double sz);
    // Writes the 16 entries as floats in storage order and returns out.
    float* ToFloatArray(float out[16]) const;
    // Affine transform of a point, divided by m[15] alone.
    Vec3 TransformPoint(const Vec3& p) const;
    // The upper-left 3 x 3 part applied to a direction.
    Vec3 TransformDirection(const Vec3& d) const;
    void SetFrustum(double left, double right, double bottom, double top, double nearZ, double farZ);
};
