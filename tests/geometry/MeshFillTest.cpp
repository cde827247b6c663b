// FillBuffers of every shape into plain memory, with no GL at all: counts, numbering, the
// listed vertices, exact single-precision angles, and the properties every mesh must have
// (all written, nothing past the end, indices in range, unit outward normals, triangles
// counter-clockwise seen from outside).

#include "tests/geometry/MeshTestShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using V3 = std::array<double, 3>;

V3 toV3(const std::array<float, 3>& a) { return {a[0], a[1], a[2]}; }
V3 sub(V3 a, V3 b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
// For corners a, b, c the product of b - a and c - a points to the side from which they run
// counter-clockwise, and its length is twice the triangle's area.
V3 cross(V3 a, V3 b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(V3 a, V3 b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double length(V3 a) { return std::sqrt(dot(a, a)); }

// A shape with none of the counts of its own, to see the base's defaults.
class BareShape : public GlGeomBase {
public:
    BareShape() : GlGeomBase("BareShape") {}
    int VertexCountTextured() const override { return 0; }
    int VertexCountUntextured() const override { return 0; }
    void FillBuffers(float*, unsigned int*, int, int, int, int) const override {}
};

TEST(GlGeomBaseCounts, BaseIndexCountsAreMinusOne)
{
    BareShape bare;
    EXPECT_EQ(bare.IndexCount(), -1);
    EXPECT_EQ(bare.IndexCountToAllocate(), -1);
    EXPECT_EQ(bare.IndexCountToDraw(), -1);
}

// --- Counts ---------------------------------------------------------------------------------

struct CountCase {
    ShapeParams shape;
    bool textured;
    int vertices, indices;
};
std::ostream& operator<<(std::ostream& os, const CountCase& c)
{
    // The text doubles as the test's name, for which gtest takes only letters, digits and
    // underscores and wants no duplicates.
    return os << c.shape << (c.textured ? "_tex" : "_notex");
}

class MeshCounts : public testing::TestWithParam<CountCase> {};

TEST_P(MeshCounts, CountsMatchWhatFillBuffersWrites)
{
    const CountCase& c = GetParam();
    AnyShape shape(c.shape);
    const GlGeomBase& base = shape.Base();
    EXPECT_EQ(c.textured ? base.VertexCountTextured() : base.VertexCountUntextured(), c.vertices);
    EXPECT_EQ(base.IndexCount(), c.indices);
    EXPECT_EQ(base.IndexCountToAllocate(), c.indices);
    EXPECT_EQ(base.IndexCountToDraw(), c.indices);

    // Normals widen a vertex but must not add one, so both layouts are filled against the same
    // counts. No unwritten float shows that the vertex count is not too large, an untouched guard
    // that the counts are not too small.
    for (bool normals : {false, true}) {
        const FilledMesh m = fillIntoMemory(base, layoutFor(normals, c.textured));
        EXPECT_EQ(m.UnwrittenFloats(), 0) << "normals " << normals;
        EXPECT_EQ(m.OverwrittenGuards(), 0) << "normals " << normals;
    }
}

// Textured meshes carry extra vertices for the seam. A sphere has (slices + 1) * (stacks - 1) + 2
// vertices, 5 * 3 + 2 = 17 for 4x4, or 4 * 3 + 2 = 14 untextured, and 6 * 4 * 3 = 72 indices. A
// 4x4x4 cylinder has two caps of 4 * 4 + 1 = 17 and a side of 5 * 5 = 25, in all 59. The 255 cases
// are the largest resolution allowed; the cylinder's 195588 vertices are more than 16-bit indices
// could reach.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshCounts,
    testing::Values(CountCase{sphere(4, 4), true, 17, 72}, CountCase{sphere(4, 4), false, 14, 72},
                    CountCase{sphere(10, 10), false, 92, 540},
                    CountCase{sphere(3, 3), true, 10, 36}, CountCase{sphere(3, 3), false, 8, 36},
                    CountCase{sphere(255, 255), true, 65026, 388620},
                    CountCase{cylinder(4, 4, 4), true, 59, 264},
                    CountCase{cylinder(4, 4, 4), false, 54, 264},
                    CountCase{cylinder(3, 1, 1), true, 16, 36},
                    CountCase{cylinder(3, 1, 1), false, 14, 36},
                    CountCase{cylinder(255, 255, 255), true, 195588, 1168920},
                    CountCase{torus(4, 4, 0.75f), true, 25, 96},
                    CountCase{torus(4, 4, 0.75f), false, 16, 96},
                    CountCase{torus(255, 255, 0.75f), true, 65536, 390150}),
    [](const testing::TestParamInfo<CountCase>& info) {
        std::ostringstream os;
        os << info.param;
        return os.str();
    });

TEST(MeshCounts, ConstructorBringsCountsIntoRange)
{
    // Zero or negative counts would divide by zero; the fill tables hold at most 255 steps.
    GlGeomSphere s(0, 300);
    EXPECT_EQ(s.GetSlices(), 1);
    EXPECT_EQ(s.GetStacks(), 255);
    GlGeomCylinder c(-5, 0, 1000);
    EXPECT_EQ(c.GetSlices(), 1);
    EXPECT_EQ(c.GetStacks(), 1);
    EXPECT_EQ(c.GetRings(), 255);
    GlGeomTorus t(0, 256, 0.5f);
    EXPECT_EQ(t.GetSides(), 1);
    EXPECT_EQ(t.GetRings(), 255);
    EXPECT_FALSE(s.IsUpToDate());
}

TEST(MeshCounts, SphereOfOneStackIsTwoPolesAndNoTriangles)
{
    // With one stack there are no rows between the poles: (5 + 1) * 0 + 2 = 2 vertices and 6 * 5 *
    // 0 = 0 indices, and the fill must still write both poles.
    GlGeomSphere s(5, 1);
    EXPECT_EQ(s.IndexCount(), 0);
    const FilledMesh m = fillIntoMemory(s, layoutFor(true, true));
    EXPECT_EQ(m.vertexCount, 2);
    EXPECT_EQ(m.UnwrittenFloats(), 0);
    EXPECT_EQ(m.OverwrittenGuards(), 0);
}

// --- First indices --------------------------------------------------------------------------

struct IndexCase {
    const char* name;
    ShapeParams shape;
    int first;  // position of the first expected index
    std::vector<unsigned int> expected;
};

TEST(MeshIndices, FirstIndicesOfTexturedMeshes)
{
    // In the 4x4 sphere column i, row j is vertex 3 * i + j + 1, after the poles 0 and 1, so 0, 5,
    // 2 is the south pole with the first row of columns 1 and 0. Cap vertices lie 4 * i + ring
    // after their centre; the top cap, centred at 17, takes its slices in the opposite order
    // because it is seen from the other side. The cylinder side uses 34 + 5 * i + m, the torus 5 *
    // i + j.
    const IndexCase cases[] = {
        {"sphere 4x4", sphere(4, 4), 0, {0, 5, 2, 2, 5, 6}},
        {"cylinder bottom cap", cylinder(4, 4, 4), 0, {0, 5, 1, 1, 5, 6, 1, 6, 2}},
        {"cylinder top cap", cylinder(4, 4, 4), 84, {17, 18, 22}},
        {"cylinder side", cylinder(4, 4, 4), 168, {39, 35, 34, 39, 40, 35}},
        {"torus 4x4", torus(4, 4, 0.75f), 0, {5, 1, 0, 5, 6, 1}},
    };
    for (const IndexCase& c : cases) {
        AnyShape shape(c.shape);
        const FilledMesh m = fillIntoMemory(shape.Base(), layoutFor(true, true));
        const std::vector<unsigned int> got(m.indices.begin() + c.first,
                                            m.indices.begin() + c.first + c.expected.size());
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(MeshIndices, SphereColumnEndsAtTheNorthPole)
{
    // 4x4 textured: column 0 is vertices 2..4, column 1 is 5..7; the strip of column 0 ends
    // with (V(0,3), V(1,3), north pole).
    GlGeomSphere s(4, 4);
    const FilledMesh m = fillIntoMemory(s, layoutFor(false, true));
    // One column is a pole triangle, two quads and another pole triangle: 3 + 2 * 6 + 3 = 18
    // indices.
    const std::vector<unsigned int> firstColumn(m.indices.begin(), m.indices.begin() + 18);
    EXPECT_EQ(firstColumn,
              (std::vector<unsigned int>{0, 5, 2, 2, 5, 6, 2, 6, 3, 3, 6, 7, 3, 7, 4, 4, 7, 1}));
}

TEST(MeshIndices, UntexturedMeshesCloseOntoColumnZero)
{
    // The last column's triangles reuse column 0 instead of a seam copy.
    GlGeomSphere s(4, 4);
    const FilledMesh ms = fillIntoMemory(s, layoutFor(true, false));
    // Columns 0 to 2 take 3 * 18 = 54 indices, so column 3 starts here. Its first row is vertex 3
    // * 3 + 1 + 1 = 11, and its neighbour is vertex 2 of column 0.
    const std::vector<unsigned int> lastColumnStart(ms.indices.begin() + 54,
                                                    ms.indices.begin() + 60);
    EXPECT_EQ(lastColumnStart, (std::vector<unsigned int>{0, 2, 11, 11, 2, 3}));

    GlGeomTorus t(4, 4, 0.75f);
    const FilledMesh mt = fillIntoMemory(t, layoutFor(true, false));
    // Last triangle pair: a = 3, b = 3, a+ = 0, b+ = 0.
    const std::vector<unsigned int> last(mt.indices.end() - guardElements - 6,
                                         mt.indices.end() - guardElements);
    // The index vector ends in guardElements spare entries, so the last six real ones are found by
    // counting back past them. Without a seam, side b of ring a is vertex 4 * a + b: 15 is (3, 3),
    // 12 is (3, 0) and 3 is (0, 3).
    EXPECT_EQ(last, (std::vector<unsigned int>{3, 12, 15, 3, 0, 12}));
}

// Which vertices each cylinder index range uses: bottom cap 0..K-1 at y = -1, top cap
// K..2K-1 at y = 1, side from 2K on.
struct RangeCase {
    ShapeParams shape;
    // Index counts: cap is that of one cap, 3 * slices * (2 * rings - 1), and side is 6 * slices *
    // stacks. For cylinder(7, 3, 5) that is 3 * 7 * 9 = 189 and 6 * 7 * 3 = 126.
    int cap, side;
};

TEST(MeshIndices, CylinderRangesHoldTheirOwnParts)
{
    for (const RangeCase& c : {RangeCase{cylinder(4, 4, 4), 84, 96},
                               RangeCase{cylinder(3, 1, 1), 9, 18},
                               RangeCase{cylinder(7, 3, 5), 189, 126}}) {
        AnyShape shape(c.shape);
        ASSERT_EQ(shape.Base().IndexCount(), 2 * c.cap + c.side) << c.shape;
        // Vertices of one cap: the centre and one per slice and ring, 7 * 5 + 1 = 36 for
        // cylinder(7, 3, 5).
        const unsigned int k = static_cast<unsigned int>(c.shape.a * c.shape.c + 1);
        for (bool textured : {false, true}) {
            const FilledMesh m = fillIntoMemory(shape.Base(), layoutFor(true, textured));
            for (int n = 0; n < m.indexCount; ++n) {
                const unsigned int v = m.indices[n];
                const int part = n < c.cap ? 0 : n < 2 * c.cap ? 1 : 2;
                const unsigned int low = part == 0 ? 0 : part == 1 ? k : 2 * k;
                // Only the side's end depends on texturing, because the caps have no seam copy.
                const unsigned int high = part == 0 ? k : part == 1 ? 2 * k : m.vertexCount;
                ASSERT_TRUE(v >= low && v < high) << c.shape << " index " << n << " = " << v;
                if (part < 2) {
                    ASSERT_EQ(m.Position(v)[1], part == 0 ? -1.0f : 1.0f);
                }
            }
        }
    }
}

// --- Listed vertices ------------------------------------------------------------------------

TEST(MeshVertices, SpherePolesAndSeam)
{
    GlGeomSphere s(4, 4);
    const FilledMesh m = fillIntoMemory(s, layoutFor(true, true));
    EXPECT_EQ(m.Position(0), (std::array<float, 3>{0, -1, 0}));
    EXPECT_EQ(m.TexCoord(0), (std::array<float, 2>{0.5f, 0}));
    EXPECT_EQ(m.Position(1), (std::array<float, 3>{0, 1, 0}));
    EXPECT_EQ(m.TexCoord(1), (std::array<float, 2>{0.5f, 1}));
    // On a unit sphere about the origin the normal is the position itself, so the two must agree
    // exactly.
    for (unsigned int v = 0; v < 17; ++v) EXPECT_EQ(m.Normal(v), m.Position(v)) << v;

    // Column 4 (vertices 14..16) repeats column 0 (2..4) with s = 1; t = j / 4.
    for (unsigned int j = 1; j <= 3; ++j) {
        // An exact match needs the angle to wrap, as theta does below with i % n: the seam column
        // then uses angle 0 again. The sine of a rounded 2 pi is not quite 0 and would leave a
        // crack.
        EXPECT_EQ(m.Position(13 + j), m.Position(1 + j)) << j;
        EXPECT_EQ(m.TexCoord(13 + j), (std::array<float, 2>{1.0f, j / 4.0f})) << j;
        EXPECT_EQ(m.TexCoord(1 + j), (std::array<float, 2>{0.0f, j / 4.0f})) << j;
    }
    // Column 0 on the -z side, column 1 turned towards -x: the equator row (j = 2).
    EXPECT_NEAR(m.Position(3)[0], 0.0f, 1e-7);
    EXPECT_NEAR(m.Position(3)[2], -1.0f, 1e-7);
    EXPECT_NEAR(m.Position(6)[0], -1.0f, 1e-7);
    // A quarter turn in single precision is not exactly pi / 2, so its cosine is only near 0 and
    // needs a tolerance.
    EXPECT_NEAR(m.Position(6)[2], 0.0f, 1e-7);
    EXPECT_EQ(m.TexCoord(6), (std::array<float, 2>{0.25f, 0.5f}));
}

TEST(MeshVertices, CylinderCentresAndRims)
{
    GlGeomCylinder c(4, 4, 4);
    const FilledMesh m = fillIntoMemory(c, layoutFor(true, true));
    EXPECT_EQ(m.Position(0), (std::array<float, 3>{0, -1, 0}));
    EXPECT_EQ(m.Normal(0), (std::array<float, 3>{0, -1, 0}));
    EXPECT_EQ(m.TexCoord(0), (std::array<float, 2>{0.5f, 0.5f}));
    EXPECT_EQ(m.Position(17), (std::array<float, 3>{0, 1, 0}));
    EXPECT_EQ(m.Normal(17), (std::array<float, 3>{0, 1, 0}));
    EXPECT_EQ(m.TexCoord(17), (std::array<float, 2>{0.5f, 0.5f}));
    // Rim of slice 0: B(0, 4) = 4, T(0, 4) = 21.
    EXPECT_EQ(m.Position(4), (std::array<float, 3>{0, -1, -1}));
    EXPECT_EQ(m.TexCoord(4), (std::array<float, 2>{0.5f, 1}));
    EXPECT_EQ(m.Position(21), (std::array<float, 3>{0, 1, -1}));
    EXPECT_EQ(m.TexCoord(21), (std::array<float, 2>{0.5f, 1}));
    // Inner ring of slice 1 (towards -x): the bottom cap is mirrored in s.
    EXPECT_NEAR(m.TexCoord(5)[0], 0.625f, 1e-7);  // B(1, 1): x = -0.25
    // s is 0.5 - x / 2 on the bottom and 0.5 + x / 2 on the top, giving 0.625 and 0.375 at x =
    // -0.25.
    EXPECT_NEAR(m.TexCoord(22)[0], 0.375f, 1e-7); // T(1, 1)
    // Side: S(0, m) = 34 + m from y = -1 to 1; column 4 (54..58) repeats column 0 with s = 1.
    for (unsigned int k = 0; k <= 4; ++k) {
        EXPECT_EQ(m.Position(34 + k), (std::array<float, 3>{0, k * 0.5f - 1, -1})) << k;
        EXPECT_EQ(m.Normal(34 + k), (std::array<float, 3>{0, 0, -1})) << k;
        EXPECT_EQ(m.TexCoord(34 + k), (std::array<float, 2>{0, k * 0.25f})) << k;
        EXPECT_EQ(m.Position(54 + k), m.Position(34 + k)) << k;
        EXPECT_EQ(m.TexCoord(54 + k), (std::array<float, 2>{1, k * 0.25f})) << k;
    }
}

TEST(MeshVertices, TorusFirstVerticesAndSeams)
{
    GlGeomTorus t(4, 4, 0.75f);
    const FilledMesh m = fillIntoMemory(t, layoutFor(true, true));
    // Side 0 is the point of the tube nearest the axis, 1 - 0.75 = 0.25 away from it, so its
    // normal points towards the axis, away from the tube's centre line.
    EXPECT_EQ(m.Position(0), (std::array<float, 3>{0, 0, -0.25f}));
    EXPECT_EQ(m.Normal(0), (std::array<float, 3>{0, 0, 1}));
    EXPECT_EQ(m.TexCoord(0), (std::array<float, 2>{0, 0}));
    EXPECT_NEAR(m.Position(1)[0], 0.0f, 1e-7);
    EXPECT_NEAR(m.Position(1)[1], -0.75f, 1e-7);
    EXPECT_NEAR(m.Position(1)[2], -1.0f, 1e-6);
    EXPECT_NEAR(m.Normal(1)[0], 0.0f, 1e-7);
    EXPECT_NEAR(m.Normal(1)[1], -1.0f, 1e-7);
    EXPECT_NEAR(m.Normal(1)[2], 0.0f, 1e-7);
    EXPECT_EQ(m.TexCoord(1), (std::array<float, 2>{0, 0.25f}));
    // The last side of every ring repeats side 0 with t = 1, the last ring repeats ring 0
    // with s = 1.
    for (unsigned int i = 0; i <= 4; ++i) {
        EXPECT_EQ(m.Position(5 * i + 4), m.Position(5 * i)) << i;
        EXPECT_EQ(m.TexCoord(5 * i + 4), (std::array<float, 2>{i / 4.0f, 1})) << i;
    }
    for (unsigned int j = 0; j <= 4; ++j) {
        EXPECT_EQ(m.Position(20 + j), m.Position(j)) << j;
        EXPECT_EQ(m.TexCoord(20 + j), (std::array<float, 2>{1, j / 4.0f})) << j;
    }
    // Ring 1 turns towards -x: its nearest point to the axis is at (-0.25, 0, 0).
    EXPECT_NEAR(m.Position(5)[0], -0.25f, 1e-7);
    EXPECT_NEAR(m.Position(5)[2], 0.0f, 1e-7);
}

// --- Exact single-precision angles ----------------------------------------------------------

float theta(int i, int n) { return float(i % n) * 6.2831855f / float(n); }
// Equal to theta in exact arithmetic, but rounding the quotient before the product can change the
// last bit.
float thetaOtherOrder(int i, int n) { return float(i % n) / float(n) * 6.2831855f; }
// No remainder is taken here, because j runs from pole to pole and does not come round to its
// start.
float phi(int j, int n) { return (float(j) / float(n)) * 3.1415927f; }
float phiOtherOrder(int j, int n) { return float(j) * 3.1415927f / float(n); }
// The sine is taken in double and rounded once to float; a float version could round differently
// and break the exact comparisons below.
float fsin(float a) { return float(std::sin(double(a))); }
float fcos(float a) { return float(std::cos(double(a))); }

// First step of n (0 < step < n) where the two orders of an angle formula give angles whose
// stored sine and cosine both differ, so a test on that step tells the orders apart.
int stepWhereOrdersDiffer(int n, float (*ours)(int, int), float (*other)(int, int))
{
    // Step 0 gives angle 0 in both orders and is passed over. The result -1 means that no step
    // qualifies, so callers assert a positive step before they compute a vertex number from it.
    for (int i = 1; i < n; ++i) {
        const float a = ours(i, n), b = other(i, n);
        if (fsin(a) != fsin(b) && fcos(a) != fcos(b)) return i;
    }
    return -1;
}

TEST(MeshAngles, SphereUsesSinglePrecisionAngles)
{
    // theta multiplies first, phi divides first.
    const int slices = 7, stacks = 10;
    const int i = stepWhereOrdersDiffer(slices, theta, thetaOtherOrder);
    const int j = stepWhereOrdersDiffer(stacks, phi, phiOtherOrder);
    ASSERT_GT(i, 0);
    ASSERT_GT(j, 0);

    GlGeomSphere s(slices, stacks);
    const FilledMesh m = fillIntoMemory(s, layoutFor(true, true));
    // After the two poles each column holds stacks - 1 = 9 rows, with j starting at 1, which gives
    // vertex 9 * i + j + 1.
    const unsigned int v = (stacks - 1) * i + j + 1;
    const float th = theta(i, slices), ph = phi(j, stacks);
    // phi starts at the south pole, hence -cos(phi) for y, while theta starts on the -z side and
    // turns towards -x.
    const std::array<float, 3> expected{-fsin(th) * fsin(ph), -fcos(ph), -fcos(th) * fsin(ph)};
    EXPECT_EQ(m.Position(v), expected);
    EXPECT_EQ(m.Normal(v), expected);
    EXPECT_EQ(m.TexCoord(v), (std::array<float, 2>{float(i) / slices, float(j) / stacks}));
    // The other orders give other values.
    EXPECT_NE(m.Position(v)[2], -fcos(thetaOtherOrder(i, slices)) * fsin(ph));
    EXPECT_NE(m.Position(v)[1], -fcos(phiOtherOrder(j, stacks)));
}

TEST(MeshAngles, CylinderAndTorusUseSinglePrecisionAngles)
{
    const int n = 7;
    const int i = stepWhereOrdersDiffer(n, theta, thetaOtherOrder);
    ASSERT_GT(i, 0);
    const float th = theta(i, n);

    GlGeomCylinder c(n, 2, 3);
    const FilledMesh mc = fillIntoMemory(c, layoutFor(true, true));
    // The two caps take 2 * (3 * 7 + 1) = 44 vertices and each side column stacks + 1 = 3, so
    // column 1 starts at 47.
    const unsigned int side = 2 * 3 * n + 2 + 3 * i;  // S(i, 0)
    EXPECT_EQ(mc.Position(side), (std::array<float, 3>{-fsin(th), -1, -fcos(th)}));
    EXPECT_EQ(mc.Normal(side), (std::array<float, 3>{-fsin(th), 0, -fcos(th)}));
    const unsigned int rim = 3 * i + 2;  // B(i, 2), rho = 2/3
    const float rho = 2.0f / 3.0f;
    EXPECT_EQ(mc.Position(rim), (std::array<float, 3>{rho * -fsin(th), -1, rho * -fcos(th)}));

    // Ring i, side i of a 7 x 7 torus: both angles are theta(i, 7).
    const float r = 0.3f;
    GlGeomTorus t(n, n, r);
    const FilledMesh mt = fillIntoMemory(t, layoutFor(true, true));
    const unsigned int v = (n + 1) * i + i;
    // Distance from the torus axis: the centre line lies at 1, and the tube takes it from 1 - r at
    // angle 0 to 1 + r half a turn on.
    const float d = 1 + r * -fcos(th);
    EXPECT_EQ(mt.Position(v), (std::array<float, 3>{d * -fsin(th), r * -fsin(th), d * -fcos(th)}));
    EXPECT_EQ(mt.Normal(v),
              (std::array<float, 3>{-fcos(th) * -fsin(th), -fsin(th), -fcos(th) * -fcos(th)}));
    EXPECT_NE(mt.Position(v)[1], r * -fsin(thetaOtherOrder(i, n)));
}

// --- Properties of every mesh ---------------------------------------------------------------

// The outward direction at a triangle, independent of the mesh's own normals.
V3 outwardAt(const ShapeParams& p, int triangle, const V3 corners[3])
{
    const V3 centroid = {(corners[0][0] + corners[1][0] + corners[2][0]) / 3,
                         (corners[0][1] + corners[1][1] + corners[2][1]) / 3,
                         (corners[0][2] + corners[1][2] + corners[2][2]) / 3};
    switch (p.kind) {
    case Kind::Sphere: return centroid;
    case Kind::Cylinder: {
        // Triangles of one cap, 4 * (2 * 4 - 1) = 28 for a 4x4x4 cylinder. Telling the parts apart
        // by triangle number relies on the index order bottom, top, side.
        const int capTriangles = p.a * (2 * p.c - 1);
        if (triangle < capTriangles) return {0, -1, 0};
        if (triangle < 2 * capTriangles) return {0, 1, 0};
        return {centroid[0], 0, centroid[2]};
    }
    case Kind::Torus: {
        // From the tube's centre line: each corner lies in the plane of its ring, whose centre
        // point is the unit vector towards the corner in xz.
        V3 centre = {0, 0, 0};
        for (int k = 0; k < 3; ++k) {
            const double len = std::hypot(corners[k][0], corners[k][2]);
            // Dividing by len gives the ring's centre point at distance 1 from the axis. A third
            // from each corner makes the mean, so a triangle that spans two rings is measured from
            // between their centres.
            centre[0] += corners[k][0] / len / 3;
            centre[2] += corners[k][2] / len / 3;
        }
        return sub(centroid, centre);
    }
    }
    // Not reached for the kinds above. A zero direction would make the cosine in the winding test
    // 0 / 0, which fails its comparison.
    return {0, 0, 0};
}

// The expected unit normal at vertex v.
V3 expectedNormal(const ShapeParams& p, unsigned int v, const V3& pos)
{
    switch (p.kind) {
    case Kind::Sphere: return pos;
    case Kind::Cylinder: {
        const unsigned int k = p.a * p.c + 1;
        if (v < k) return {0, -1, 0};
        if (v < 2 * k) return {0, 1, 0};
        return {pos[0], 0, pos[2]};
    }
    case Kind::Torus: {
        const double len = std::hypot(pos[0], pos[2]);
        // The offset from the tube's centre line, divided by the tube radius. For (0, 0, -0.25)
        // and r = 0.75, len is 0.25, the centre is at z = -1, and (-0.25 + 1) / 0.75 = 1 gives the
        // normal (0, 0, 1).
        return {(pos[0] - pos[0] / len) / p.r, pos[1] / p.r, (pos[2] - pos[2] / len) / p.r};
    }
    }
    return {0, 0, 0};
}

struct SweepCase {
    ShapeParams shape;
    Layout layout;
};
std::ostream& operator<<(std::ostream& os, const SweepCase& c)
{
    return os << c.shape << "_" << c.layout;
}

class MeshProperties : public testing::TestWithParam<SweepCase> {};

TEST_P(MeshProperties, EveryVertexWrittenAndEveryIndexInRange)
{
    AnyShape shape(GetParam().shape);
    const FilledMesh m = fillIntoMemory(shape.Base(), GetParam().layout);
    EXPECT_EQ(m.UnwrittenFloats(), 0);
    EXPECT_EQ(m.OverwrittenGuards(), 0);
    // A vertex that no triangle uses would point to a wrong count or numbering, so use is recorded
    // as well as range.
    std::vector<bool> used(m.vertexCount, false);
    for (int n = 0; n < m.indexCount; ++n) {
        // Has to stop the test, because the index is used next to write into used.
        ASSERT_LT(m.indices[n], unsigned(m.vertexCount)) << "index " << n;
        used[m.indices[n]] = true;
    }
    for (int v = 0; v < m.vertexCount; ++v) EXPECT_TRUE(used[v]) << "vertex " << v << " unused";
}

// A fixture of its own, so that its suite can be given only the layouts that store normals.
class MeshNormals : public testing::TestWithParam<SweepCase> {};

TEST_P(MeshNormals, NormalsAreUnitAndOutward)
{
    const ShapeParams& p = GetParam().shape;
    AnyShape shape(p);
    const FilledMesh m = fillIntoMemory(shape.Base(), GetParam().layout);
    for (int v = 0; v < m.vertexCount; ++v) {
        const V3 n = toV3(m.Normal(v));
        ASSERT_NEAR(length(n), 1.0, 1e-6) << "vertex " << v;
        const V3 e = expectedNormal(p, v, toV3(m.Position(v)));
        ASSERT_NEAR(length(sub(n, e)), 0.0, 1e-5) << "vertex " << v;
    }
}

TEST_P(MeshProperties, TrianglesAreCounterClockwiseSeenFromOutside)
{
    const ShapeParams& p = GetParam().shape;
    AnyShape shape(p);
    const FilledMesh m = fillIntoMemory(shape.Base(), GetParam().layout);
    for (int t = 0; t < m.indexCount / 3; ++t) {
        const V3 c[3] = {toV3(m.Position(m.indices[3 * t])), toV3(m.Position(m.indices[3 * t + 1])),
                         toV3(m.Position(m.indices[3 * t + 2]))};
        const V3 face = cross(sub(c[1], c[0]), sub(c[2], c[0]));
        const V3 out = outwardAt(p, t, c);
        // Checked before the cosine below, which divides by this length.
        ASSERT_GT(length(face), 1e-9) << "degenerate triangle " << t;
        // The cosine between the face's normal and the outward direction. Asking for more than
        // 0.05 instead of 0 keeps a face that is nearly edge-on from passing by rounding.
        ASSERT_GT(dot(face, out) / (length(face) * length(out)), 0.05)
            << "triangle " << t << " (" << m.indices[3 * t] << ", " << m.indices[3 * t + 1] << ", "
            << m.indices[3 * t + 2] << ") faces inward";
    }
}

TEST_P(MeshProperties, LayoutDoesNotChangeTheMesh)
{
    // The same mesh whatever else is stored: positions, texture coordinates and indices agree
    // with the full layout of the same texturing.
    const Layout& layout = GetParam().layout;
    AnyShape shape(GetParam().shape);
    const FilledMesh m = fillIntoMemory(shape.Base(), layout);
    // Texturing is kept the same because it changes the numbering: a 4x4 sphere has 17 vertices
    // with it and 14 without.
    const FilledMesh full = fillIntoMemory(shape.Base(), layoutFor(true, layout.texCoords));
    ASSERT_EQ(m.vertexCount, full.vertexCount);
    EXPECT_EQ(m.indices, full.indices);
    for (int v = 0; v < m.vertexCount; ++v) {
        ASSERT_EQ(m.Position(v), full.Position(v)) << v;
        if (layout.texCoords) {
            ASSERT_EQ(m.TexCoord(v), full.TexCoord(v)) << v;
        }
    }
}

std::vector<SweepCase> sweepCases(bool onlyWithNormals)
{
    // No shape has fewer than 3 slices, or 3 sides and rings, because a mesh with fewer has no
    // volume and so no outside to compare with. Uneven ones such as 7x12 show up slices and stacks
    // taken in the wrong order.
    const ShapeParams shapes[] = {sphere(3, 3),       sphere(4, 4),         sphere(10, 10),
                                  sphere(7, 12),      sphere(255, 255),     cylinder(3, 1, 1),
                                  cylinder(4, 4, 4),  cylinder(9, 2, 5),    cylinder(255, 255, 255),
                                  torus(4, 4, 0.75f), torus(3, 3, 0.5f),    torus(12, 7, 0.25f),
                                  torus(255, 255, 0.75f)};
    std::vector<SweepCase> cases;
    for (const ShapeParams& s : shapes)
        for (const Layout& l : allLayouts)
            if (l.normals || !onlyWithNormals) cases.push_back({s, l});
    return cases;
}

std::string sweepName(const testing::TestParamInfo<SweepCase>& info)
{
    std::ostringstream os;
    os << info.param;
    return os.str();
}

// Layouts without normals are included, as none of the MeshProperties tests reads a normal.
INSTANTIATE_TEST_SUITE_P(Shapes, MeshProperties, testing::ValuesIn(sweepCases(false)), sweepName);
INSTANTIATE_TEST_SUITE_P(Shapes, MeshNormals, testing::ValuesIn(sweepCases(true)), sweepName);

}  // namespace
