// Mat4: identity, products, transforms, frustum and the float copy for GL.
#include "math/Mat4.h"

#include <cmath>

void Mat4::SetIdentity()
{
    // The diagonal of a column-major 4 x 4 matrix sits at 0, 5, 10 and 15, the indices that 5
    // divides.
    for (int k = 0; k < 16; ++k) m[k] = (k % 5 == 0) ? 1.0 : 0.0;
}

void Mat4::PostMultiply(const Mat4& b)
{
    // Row r of the product needs row r of the old matrix and all of b. Were b this same matrix,
    // later rows would read entries already overwritten.
    for (int r = 0; r < 4; ++r) {
        // Read the whole row before writing any of it.
        const double row[4] = {m[r], m[4 + r], m[8 + r], m[12 + r]};
        for (int c = 0; c < 4; ++c) {
            m[4 * c + r] = row[0] * b.m[4 * c] + row[1] * b.m[4 * c + 1] + row[2] * b.m[4 * c + 2] +
                           row[3] * b.m[4 * c + 3];
        }
    }
}

void Mat4::Rotate(double angle, double x, double y, double z)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double t = 1.0 - c;
    // The axis may have any length except zero: a zero axis makes k infinite and the entries NaN.
    const double k = 1.0 / std::sqrt(x * x + y * y + z * z);
    const double u = k * x, v = k * y, w = k * z;

    // r starts as all zeros, so the entries not set below stay 0. A quarter turn about z has w =
    // 1, c = 0 and s = 1, so r.m[1] = 1 and the x axis turns to y.
    Mat4 r;
    r.m[0] = t * u * u + c;
    r.m[1] = t * u * v + w * s;
    r.m[2] = t * u * w - v * s;
    r.m[4] = t * u * v - w * s;
    r.m[5] = t * v * v + c;
    r.m[6] = t * v * w + u * s;
    r.m[8] = t * u * w + v * s;
    r.m[9] = t * v * w - u * s;
    r.m[10] = t * w * w + c;
    r.m[15] = 1.0;
    PostMultiply(r);
}

void Mat4::Translate(double tx, double ty, double tz)
{
    // Multiplying by a translation on the right changes the last column alone, so the other twelve
    // entries need no work.
    for (int r = 0; r < 4; ++r) m[12 + r] = m[r] * tx + m[4 + r] * ty + m[8 + r] * tz + m[12 + r];
}

void Mat4::Scale(double s) { Scale(s, s, s); }

void Mat4::Scale(double sx, double sy, double sz)
{
    for (int r = 0; r < 4; ++r) {
        // Columns 0 to 2 are scaled and the translation column is left as it was, so points are
        // scaled before the transforms already in the matrix.
        m[r] *= sx;
        m[4 + r] *= sy;
        m[8 + r] *= sz;
    }
}

float* Mat4::ToFloatArray(float out[16]) const
{
    for (int k = 0; k < 16; ++k) out[k] = static_cast<float>(m[k]);
    return out;
}

Vec3 Mat4::TransformPoint(const Vec3& p) const
{
    // m[3], m[7] and m[11] are ignored, so m[15] must not be 0; a SetFrustum matrix, which leaves
    // it 0, does not fit here.
    const double q = 1.0 / m[15];
    return Vec3((m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12]) * q,
                (m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13]) * q,
                (m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]) * q);
}

Vec3 Mat4::TransformDirection(const Vec3& d) const
{
    return Vec3(m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
                m[2] * d.x + m[6] * d.y + m[10] * d.z);
}

void Mat4::SetFrustum(double left, double right, double bottom, double top, double nearZ, double farZ)
{
    for (double& e : m) e = 0.0;
    // Each quotient is a product with the reciprocal of its denominator.
    const double invWidth = 1.0 / (right - left);
    const double invHeight = 1.0 / (top - bottom);
    // Negative when nearZ < farZ. With near 1 and far 3 it is -0.5, so m[10] = -2 and m[14] = -3:
    // z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
    const double invDepth = 1.0 / (nearZ - farZ);
    m[0] = (nearZ + nearZ) * invWidth;
    m[5] = (nearZ + nearZ) * invHeight;
    m[8] = (right + left) * invWidth;
    m[9] = (top + bottom) * invHeight;
    m[10] = (farZ + nearZ) * invDepth;
    m[11] = -1.0;
    m[14] = 2.0 * farZ * nearZ * invDepth;
}
