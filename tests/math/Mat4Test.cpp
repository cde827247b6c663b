// Tests of Mat4.
#include "math/Mat4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace {

// Checks Mat4 by changing a matrix in place and comparing its elements, or the vectors it
// transforms, with values worked out by hand. Elements are numbered down the columns, row + 4 *
// column, so a translation sits in 12, 13 and 14. Tests start from the identity when the result
// should be easy to read, and from counting() when an element taken from the wrong place, or left
// untouched, has to show. Comparisons are exact where the arithmetic allows it, and some even fix
// how a value is rounded; results that pass through sines and cosines get a small tolerance.
const double pi = 3.14159265358979323846;

Mat4 identity()
{
    Mat4 m;
    m.SetIdentity();
    return m;
}

// A matrix with every element different and non-zero: m[k] = k + 1.
Mat4 counting()
{
    Mat4 m;
    for (int k = 0; k < 16; ++k) m[k] = k + 1;
    return m;
}

// Fills in index order, so a list reads as four columns, not four rows. It should hold 16 values:
// a shorter one leaves the remaining elements as the constructor made them.
Mat4 fromElements(std::initializer_list<double> values)
{
    Mat4 m;
    int k = 0;
    for (double v : values) m[k++] = v;
    return m;
}

// A tolerance of exactly 0.0 selects EXPECT_EQ, which still treats -0.0 and 0.0 as equal. Only as
// many elements are checked as the list holds.
void expectElements(const Mat4& m, std::initializer_list<double> expected, double tolerance = 0.0)
{
    int k = 0;
    for (double e : expected) {
        if (tolerance == 0.0) EXPECT_EQ(m[k], e) << "element " << k;
        else EXPECT_NEAR(m[k], e, tolerance) << "element " << k;
        ++k;
    }
}

void expectVec(const Vec3& v, double x, double y, double z, double tolerance = 0.0)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

} // namespace

TEST(Mat4, SetIdentityClearsEverythingElse)
{
    // Every element except m[0], which is already 1, must change here, so one that SetIdentity
    // skipped would fail.
    Mat4 m = counting();
    m.SetIdentity();
    expectElements(m, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

TEST(Mat4, QuarterTurnAboutZIsCounterClockwiseWhateverTheAxisLength)
{
    for (double length : {1.0, 2.0}) {
        SCOPED_TRACE(length);
        Mat4 m = identity();
        // The tolerance is needed because pi is rounded: the cosine of pi / 2 comes out near 6e-17
        // instead of 0.
        m.Rotate(pi / 2, 0, 0, length);
        // Column 0 (the image of x) is +y, column 1 (the image of y) is -x.
        expectElements(m, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 1e-15);
    }
    // Exact equality is possible because halving an axis of length 2 loses no bits, so both calls
    // work with the same unit axis.
    Mat4 unit = identity(), longer = identity();
    unit.Rotate(pi / 2, 0, 0, 1);
    longer.Rotate(pi / 2, 0, 0, 2);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(unit[k], longer[k]) << "element " << k;
}

// Right-hand rule about each axis, and about (1, 1, 1), where a third of a turn carries
// x to y: every off-diagonal sign of the rotation formula shows.
TEST(Mat4, RotationDirectionAboutEveryAxis)
{
    const double a = 0.3, c = std::cos(a), s = std::sin(a);
    struct Case {
        double angle, ax, ay, az;
        Vec3 in;
        double x, y, z;
    };
    // Each row gives angle, axis, input and expected image. Turning y about x by a gives (0, c,
    // s); a negative angle flips only the sine, and the axis length of 3 must not matter. About
    // (1, 1, 1) a third of a turn also carries y to z.
    const Case cases[] = {
        {a, 1, 0, 0, Vec3(0, 1, 0), 0, c, s},
        {a, 0, 1, 0, Vec3(0, 0, 1), s, 0, c},
        {a, 0, 0, 1, Vec3(1, 0, 0), c, s, 0},
        {-a, 0, 0, 3, Vec3(1, 0, 0), c, -s, 0},
        {2 * pi / 3, 1, 1, 1, Vec3(1, 0, 0), 0, 1, 0},
        {2 * pi / 3, 5, 5, 5, Vec3(0, 1, 0), 0, 0, 1},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << t.ax << "," << t.ay << "," << t.az);
        Mat4 m = identity();
        m.Rotate(t.angle, t.ax, t.ay, t.az);
        expectVec(m.TransformDirection(t.in), t.x, t.y, t.z, 1e-15);
        // TransformPoint divides by element 15, so a rotation must leave it at exactly 1.
        EXPECT_EQ(m[3], 0.0);
        EXPECT_EQ(m[15], 1.0);
    }
}

TEST(Mat4, RotateMultipliesOnTheRight)
{
    // T * R: the rotation acts first, the translation stays where it was.
    Mat4 m = identity();
    m.Translate(5, 0, 0);
    m.Rotate(pi / 2, 0, 0, 1);
    // (1, 0, 0) turns to (0, 1, 0) and then moves to (5, 1, 0). In the opposite order it would
    // move to (6, 0, 0) and turn to (0, 6, 0).
    expectVec(m.TransformPoint(Vec3(1, 0, 0)), 5, 1, 0, 1e-15);
    EXPECT_EQ(m[12], 5.0);
}

TEST(Mat4, TranslateOnIdentityFillsColumnThree)
{
    Mat4 m = identity();
    m.Translate(1, 2, 3);
    expectElements(m, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1});
}

TEST(Mat4, TranslateEqualsPostMultiplyingByATranslation)
{
    Mat4 t = identity();
    // Set element by element, so that the expected product does not depend on Translate itself.
    t[12] = 2;
    t[13] = -3;
    t[14] = 4;
    // The bottom row of counting() is not 0, 0, 0, 1, so Translate has to update it too: element
    // 15 becomes 2 * 4 - 3 * 8 + 4 * 12 + 16 = 48.
    Mat4 byProduct = counting(), byTranslate = counting();
    byProduct.PostMultiply(t);
    byTranslate.Translate(2, -3, 4);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(byTranslate[k], byProduct[k]) << "element " << k;
}

TEST(Mat4, OrderOfScaleAndTranslate)
{
    // Each call multiplies on the right, so the last one acts first on a point. The earlier scale
    // therefore doubles the offset (1, 2, 3) to (2, 4, 6), while below the offset is kept.
    Mat4 scaledFirst = identity();
    scaledFirst.Scale(2);
    scaledFirst.Translate(1, 2, 3);
    expectElements(scaledFirst, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 2, 4, 6, 1});

    Mat4 translatedFirst = identity();
    translatedFirst.Translate(1, 2, 3);
    translatedFirst.Scale(2);
    expectElements(translatedFirst, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1});
}

TEST(Mat4, ScaleMultipliesWholeColumnsIncludingTheBottomRow)
{
    Mat4 m = counting();
    m.Scale(0.16, 1.6, 0.16);
    for (int k = 0; k < 16; ++k) {
        // One factor per column, and 1 for the translation column. Element 7, in the bottom row,
        // must become 8 * 1.6. The exact comparison allows a single rounded multiplication per
        // element.
        const double factor = k < 4 ? 0.16 : k < 8 ? 1.6 : k < 12 ? 0.16 : 1.0;
        EXPECT_EQ(m[k], (k + 1) * factor) << "element " << k;
    }
}

TEST(Mat4, PostMultiplyIsTheTrueProduct)
{
    // The first column (2, 0, 1, 0) takes twice column 0 of A plus column 2: 2 * 1 + 9 = 11 for
    // the top element.
    const Mat4 b = fromElements({2, 0, 1, 0, -1, 3, 0, 0, 0, 1, 4, 2, 5, -2, 0, 1});
    Mat4 ab = counting();
    ab.PostMultiply(b);
    // Worked out by hand, column by column: A * (column c of B).
    expectElements(ab, {11, 14, 17, 20, 14, 16, 18, 20, 67, 74, 81, 88, 8, 12, 16, 20});

    // The swapped order gives different numbers, so a product taken the wrong way round cannot
    // pass both checks. Its first element is 1 * 2 + 2 * -1 + 3 * 0 + 4 * 5 = 20.
    Mat4 ba = b;
    ba.PostMultiply(counting());
    expectElements(ba, {20, 1, 13, 10, 44, 9, 33, 22, 68, 17, 53, 34, 92, 25, 73, 46});
}

TEST(Mat4, TransformPointDividesByElementFifteenAlone)
{
    // Elements 3, 7 and 11 are non-zero but take no part.
    Mat4 m = counting();
    m[3] = 5;
    m[7] = 6;
    m[11] = 7;
    // Halving is exact in binary, so the results can be compared without a tolerance: 51 / 2 =
    // 25.5.
    m[15] = 2;
    const Vec3 p = m.TransformPoint(Vec3(1, 2, 3));
    // Affine part (1 + 10 + 27 + 13, 2 + 12 + 30 + 14, 3 + 14 + 33 + 15) over 2; a full
    // homogeneous divisor would be 5 + 12 + 21 + 2 = 40.
    EXPECT_EQ(p.x, 25.5);
    EXPECT_EQ(p.y, 29.0);
    EXPECT_EQ(p.z, 32.5);

    // With a divisor of 1 the plain sums appear, although elements 3, 7 and 11 are still non-zero.
    m[15] = 1;
    const Vec3 q = m.TransformPoint(Vec3(1, 2, 3));
    EXPECT_EQ(q.x, 51.0);
    EXPECT_EQ(q.y, 58.0);
    EXPECT_EQ(q.z, 65.0);
}

TEST(Mat4, TransformDirectionUsesTheUpperLeftThreeByThree)
{
    Mat4 m = counting();
    // A division by element 15 would halve x from 38 to 19, and adding the translation would make
    // it 51.
    m[15] = 2;
    const Vec3 d = m.TransformDirection(Vec3(1, 2, 3));
    // No translation, no division.
    EXPECT_EQ(d.x, 1 + 10 + 27.0);
    EXPECT_EQ(d.y, 2 + 12 + 30.0);
    EXPECT_EQ(d.z, 3 + 14 + 33.0);
}

TEST(Mat4, ToFloatArrayKeepsColumnMajorOrder)
{
    Mat4 m = identity();
    m.Translate(7, 8, 9);
    // 0.1 has no exact binary form, so this element shows the rounding from double to float.
    m[1] = 0.1;
    float out[16];
    EXPECT_EQ(m.ToFloatArray(out), out);
    EXPECT_EQ(out[12], 7.0f);
    EXPECT_EQ(out[13], 8.0f);
    EXPECT_EQ(out[14], 9.0f);
    EXPECT_EQ(out[3], 0.0f);
    EXPECT_EQ(out[1], 0.1f);
    // Element 4 mirrors element 1 across the diagonal; a transposed copy would put 0.1 here.
    EXPECT_EQ(out[4], 0.0f);
    const Mat4 c = counting();
    c.ToFloatArray(out);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(out[k], float(k + 1)) << "element " << k;
}

TEST(Mat4, SetFrustumEntriesAreProductsWithReciprocals)
{
    // SetFrustum must write all sixteen elements, since none of these starts at zero.
    Mat4 m = counting();
    m.SetFrustum(-8, 8, -6, 6, 20, 38);
    EXPECT_EQ(m[0], 2.5);
    EXPECT_EQ(m[5], 40 * (1.0 / 12));
    // The product lies one unit in the last place below the quotient.
    EXPECT_EQ(m[5], std::nextafter(40.0 / 12, 0.0));
    // Far plus near is 58 and near minus far is -18; the next line uses 2 * 38 * 20 = 1520.
    EXPECT_EQ(m[10], 58 * (1.0 / -18));
    EXPECT_EQ(m[14], 1520 * (1.0 / -18));
    EXPECT_EQ(m[11], -1.0);
    for (int k : {1, 2, 3, 4, 6, 7, 8, 9, 12, 13, 15}) EXPECT_EQ(m[k], 0.0) << "element " << k;
}

TEST(Mat4, SetFrustumOffCentreTerms)
{
    // The width is 8, the height 4 and near minus far -2, all powers of two, so the reciprocals
    // are exact. Element 8 is (6 - 2) / 8 = 0.5.
    Mat4 m;
    m.SetFrustum(-2, 6, -1, 3, 1, 3);
    EXPECT_EQ(m[0], 2 * (1.0 / 8));
    EXPECT_EQ(m[5], 2 * (1.0 / 4));
    EXPECT_EQ(m[8], 4 * (1.0 / 8));
    EXPECT_EQ(m[9], 2 * (1.0 / 4));
    EXPECT_EQ(m[10], -2.0);
    EXPECT_EQ(m[14], -3.0);
}

// The projection frusta of the demo: half-extents at depth 20 of at least 8 x 6 matching the
// window's aspect, near 20 + distance, far near + 18, extents scaled by near / 20.
TEST(Mat4, SetFrustumForTheDemoWindowsAndDistances)
{
    struct Case {
        int width, height;
        double distance;
        double entry0, entry5;
    };
    const Case cases[] = {
        {800, 600, 0, 2.5, 40 * (1.0 / 12)},
        {1600, 600, 0, 1.25, 40 * (1.0 / 12)},
        {600, 800, 0, 2.5, 15.0 / 8},
        {1, 1, 0, 2.5, 2.5},  // a minimised window, stored as 1 x 1
        {800, 600, -15, 2.5, 40 * (1.0 / 12)},
        {800, 600, 50, 2.5, 40 * (1.0 / 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " distance " << c.distance);
        // The window's aspect relative to 8:6. Only the longer direction grows: 1600 x 600 gives 2
        // and a half-width of 16, while 600 x 800 gives 0.5625 and a half-height of 10.67.
        const double ratio = (c.width * 6.0) / (c.height * 8.0);
        const double halfWidth = ratio > 1.0 ? ratio * 8.0 : 8.0;
        const double halfHeight = ratio > 1.0 ? 6.0 : 6.0 / ratio;
        const double nearZ = c.distance + 20.0, farZ = (nearZ + 9.0) - (-9.0);
        // Extents shrink and grow with the near plane, so the distance cancels out of elements 0
        // and 5. At -15, near is 5 and the half-width 2, and 2 * 5 / 4 is again 2.5.
        const double scale = nearZ / 20.0;
        Mat4 m;
        m.SetFrustum(-halfWidth * scale, halfWidth * scale, -halfHeight * scale, halfHeight * scale, nearZ, farZ);
        EXPECT_DOUBLE_EQ(m[0], c.entry0);
        EXPECT_DOUBLE_EQ(m[5], c.entry5);
        EXPECT_DOUBLE_EQ(m[10], (farZ + nearZ) / (nearZ - farZ));
        EXPECT_DOUBLE_EQ(m[14], 2 * farZ * nearZ / (nearZ - farZ));
        EXPECT_EQ(m[8], 0.0);
        EXPECT_EQ(m[9], 0.0);
        EXPECT_EQ(m[11], -1.0);
        // With -1 in element 11 and 0 here, w equals -z, which is why the checks below divide by
        // nearZ and farZ.
        EXPECT_EQ(m[15], 0.0);
        // Depth -near maps to -1 and -far to +1 in normalised device coordinates.
        EXPECT_NEAR((m[10] * -nearZ + m[14]) / nearZ, -1.0, 1e-12);
        EXPECT_NEAR((m[10] * -farZ + m[14]) / farZ, 1.0, 1e-12);
    }
}
