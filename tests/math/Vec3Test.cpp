// Tests of Vec3.
#include "math/Vec3.h"

#include <gtest/gtest.h>

// Checks length, normalisation and the cross product on whole-number vectors with known answers,
// nearly always by exact comparison. Each test builds its own vectors.
TEST(Vec3, LengthIsEuclidean)
{
    EXPECT_EQ(Vec3(3, 4, 12).Length(), 13.0);
    EXPECT_EQ(Vec3(-3, -4, 0).Length(), 5.0);
}

TEST(Vec3, NormalizeMultipliesByOneReciprocal)
{
    // Length 17; 12 * (1/17) differs from 12 / 17 in the last place.
    Vec3 v(12, 1, -12);
    v.Normalize();
    const double k = 1.0 / 17.0;
    EXPECT_EQ(v.x, 12 * k);
    EXPECT_EQ(v.y, k);
    EXPECT_EQ(v.z, -12 * k);
    EXPECT_NEAR(v.Length(), 1.0, 1e-15);
}

TEST(Vec3, CrossFollowsTheRightHandRule)
{
    const Vec3 z = Vec3::Cross(Vec3(1, 0, 0), Vec3(0, 1, 0));
    EXPECT_EQ(z.x, 0.0);
    EXPECT_EQ(z.y, 0.0);
    EXPECT_EQ(z.z, 1.0);

    const Vec3 a(1, 2, 3), b(4, 5, 6);
    // Swapping the operands must flip every sign: x is 2 * 6 - 3 * 5 = -3 one way and 3 the other.
    const Vec3 ab = Vec3::Cross(a, b), ba = Vec3::Cross(b, a);
    EXPECT_EQ(ab.x, -3.0);
    EXPECT_EQ(ab.y, 6.0);
    EXPECT_EQ(ab.z, -3.0);
    EXPECT_EQ(ba.x, 3.0);
    EXPECT_EQ(ba.y, -6.0);
    EXPECT_EQ(ba.z, 3.0);
}
