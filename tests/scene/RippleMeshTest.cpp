// The ripple surface's CPU lists: sizes, strip layout, winding and exact vertex values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "scene/RippleSurface.h"

namespace {

// For resolution n: n * n + 1 vertices (n rings on each of n slices, plus the centre) and n strips
// of 2 * n + 1 indices. n = 4 gives 17, 36, 4 and 9.
struct Sizes {
    int n, vertices, indices, strips, stripLength;
};

// GoogleTest finds this by argument type and uses it to name the parameter; without it the struct
// would be shown as raw bytes.
void PrintTo(const Sizes& s, std::ostream* os) { *os << "N=" << s.n; }

class RippleSizes : public testing::TestWithParam<Sizes> {};

TEST_P(RippleSizes, CountsAndStripLayout)
{
    const Sizes s = GetParam();
    const RippleMeshData mesh = computeRippleMesh(s.n);
    // Eight floats a vertex: position in 0 to 2, normal in 3 to 5, texture coordinates in 6 and 7.
    ASSERT_EQ(mesh.vertices.size(), static_cast<size_t>(s.vertices) * 8);
    ASSERT_EQ(mesh.indices.size(), static_cast<size_t>(s.indices));
    ASSERT_EQ(s.strips * s.stripLength, s.indices);

    const unsigned n = static_cast<unsigned>(s.n);
    for (unsigned i = 0; i < n; i++) {
        const unsigned* strip = mesh.indices.data() + i * s.stripLength;
        const unsigned next = (i + 1) % n;  // the last slice closes the disc against slice 0
        EXPECT_EQ(strip[0], 0u) << "strip " << i;
        for (unsigned k = 0; k < n; k++) {
            // Vertex 0 is the centre, and ring k (from 0) of slice i is 1 + i * n + k. Each pair
            // names the next slice before this one: at n = 4 the last strip runs 0, 1, 13, 2, 14
            // and so on.
            EXPECT_EQ(strip[1 + 2 * k], 1 + next * n + k) << "strip " << i << " ring " << k;
            EXPECT_EQ(strip[2 + 2 * k], 1 + i * n + k) << "strip " << i << " ring " << k;
        }
    }
}

// Every triangle of every strip, in GL's strip orientation, winds counter-clockwise seen
// from +y, so the surface faces up with back-face culling on.
TEST_P(RippleSizes, EveryTriangleFacesUp)
{
    const Sizes s = GetParam();
    const RippleMeshData mesh = computeRippleMesh(s.n);
    auto pos = [&](unsigned v, int c) { return mesh.vertices[8 * v + c]; };
    for (int i = 0; i < s.strips; i++) {
        const unsigned* strip = mesh.indices.data() + i * s.stripLength;
        for (int t = 0; t + 2 < s.stripLength; t++) {
            unsigned a = strip[t], b = strip[t + 1], c = strip[t + 2];
            // In a GL strip each odd triangle has its first two corners exchanged to keep the
            // winding; without this swap every second one would seem to face down.
            if (t % 2 == 1) std::swap(a, b);
            const double ux = pos(b, 0) - pos(a, 0), uz = pos(b, 2) - pos(a, 2);
            const double vx = pos(c, 0) - pos(a, 0), vz = pos(c, 2) - pos(a, 2);
            // The y component of the cross product of edges a-b and a-c. Being strictly positive,
            // it also rules out triangles with no area seen from above.
            EXPECT_GT(uz * vx - ux * vz, 0.0) << "strip " << i << " triangle " << t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Resolutions, RippleSizes,
                         testing::Values(Sizes{3, 10, 21, 3, 7}, Sizes{4, 17, 36, 4, 9},
                                         Sizes{80, 6401, 12880, 80, 161}));

TEST(RippleMesh, CentreVertex)
{
    // The centre is a case of its own: the height sin(r) / r would divide by zero at r = 0, so its
    // limit 1 is stored, with the normal straight up and the middle of the texture.
    const RippleMeshData mesh = computeRippleMesh(4);
    const float expected[8] = {0, 1, 0, 0, 1, 0, 0.5f, 0.5f};
    for (int k = 0; k < 8; k++) EXPECT_EQ(mesh.vertices[k], expected[k]) << "component " << k;
}

// Reference values worked out independently with every step rounded to single precision;
// the mesh must match them bit for bit.
struct VertexCase {
    // Slices count from 0 but rings from 1, since radius 0 is the shared centre; ring n is the
    // rim.
    int n, slice, ring;
    float v[8];
};

void PrintTo(const VertexCase& c, std::ostream* os)
{
    *os << "N=" << c.n << " slice " << c.slice << " ring " << c.ring;
}

class RippleVertices : public testing::TestWithParam<VertexCase> {};

TEST_P(RippleVertices, ExactSinglePrecisionValues)
{
    const VertexCase c = GetParam();
    const RippleMeshData mesh = computeRippleMesh(c.n);
    // For n = 4, slice 1, ring 2 this is vertex 1 + 4 + 1 = 6, so its values start at float 48.
    const float* v = mesh.vertices.data() + 8 * (1 + c.slice * c.n + (c.ring - 1));
    for (int k = 0; k < 8; k++) EXPECT_EQ(v[k], c.v[k]) << "component " << k;
}

INSTANTIATE_TEST_SUITE_P(
    Samples, RippleVertices,
    testing::Values(
        // Slice 1 of 4 points along +z; ring 2 is halfway out.
        VertexCase{4, 1, 2, {-0x1.709fe8p-22f, 0x1.04c26cp-3f, 0x1.f6a7a4p+2f, -0x1.8584e2p-31f,
                             0x1.ffeec8p-1f, 0x1.0992bep-6f, 0x1p-1f, 0x1.8p-1f}},
        // The rim: radius 5 pi, height practically 0, texture on the inscribed circle.
        VertexCase{4, 3, 4, {0x1.9241d6p-23f, -0x1.716a9ap-25f, -0x1.f6a7a4p+3f, 0x1.a0829ep-31f,
                             0x1.fef732p-1f, -0x1.043b8ep-4f, 0x1p-1f, 0.0f}},
        VertexCase{3, 2, 1, {-0x1.4f1a6ap+1f, -0x1.52bc82p-3f, -0x1.22353cp+2f, 0x1.022fe4p-4f,
                             0x1.fbea42p-1f, 0x1.bf3178p-4f, 0x1.aaaaacp-2f, 0x1.6c32c4p-2f}},
        VertexCase{80, 37, 55, {-0x1.5006e4p+3f, -0x1.73ffa4p-4f, 0x1.42b114p+1f, -0x1.33a158p-7f,
                                0x1.fff9e4p-1f, 0x1.276c06p-9f, 0x1.53739cp-3f, 0x1.29161ep-1f}}));

TEST(RippleMesh, SliceZeroLiesAlongPlusXAndNormalsAreUnit)
{
    const int n = 6;
    const RippleMeshData mesh = computeRippleMesh(n);
    for (int j = 1; j <= n; j++) {
        const float* v = mesh.vertices.data() + 8 * j;
        // Exact equality holds because slice 0 has cosine 1 and sine 0, and because the product is
        // formed before the division; another order could round differently.
        EXPECT_EQ(v[0], j * rippleRadius / n);
        EXPECT_EQ(v[2], 0.0f);
    }
    for (size_t v = 0; v < mesh.vertices.size() / 8; v++) {
        const float* p = mesh.vertices.data() + 8 * v;
        EXPECT_NEAR(std::sqrt(p[3] * p[3] + p[4] * p[4] + p[5] * p[5]), 1.0, 1e-6) << v;
        EXPECT_GT(p[4], 0.0f) << v;
    }
}

// The fill as first written, every value worked out afresh for every vertex: the faster fill
// must give the same bits (negative zeros included) at every resolution the demo reaches.
std::vector<float> perVertexReference(int n)
{
    std::vector<float> out(8 * (static_cast<size_t>(n) * n + 1), 0.0f);
    const float centre[8] = {0, 1, 0, 0, 1, 0, 0.5f, 0.5f};
    std::memcpy(out.data(), centre, sizeof centre);
    const float fn = static_cast<float>(n);
    for (int i = 0; i < n; i++) {
        // The order of operations and the rounding to float after each step decide the last bits.
        // Sine and cosine are taken in double and then narrowed, so calling the float versions
        // could change the result.
        const float theta = static_cast<float>(i) * 6.2831855f / fn;
        const float c = static_cast<float>(std::cos(static_cast<double>(theta)));
        const float s = static_cast<float>(std::sin(static_cast<double>(theta)));
        for (int j = 1; j <= n; j++) {
            const float r = static_cast<float>(j) * rippleRadius / fn;
            const float sr = static_cast<float>(std::sin(static_cast<double>(r)));
            const float cr = static_cast<float>(std::cos(static_cast<double>(r)));
            // The derivative of sin(r) / r, which is (r cos r - sin r) / r^2. The surface normal
            // is then (-slope * c, 1, -slope * s) before scaling to unit length.
            const float slope = (cr * r - sr) / (r * r);
            const double nx = -static_cast<double>(slope) * c;
            // Mathematically 1, but c and s are already rounded, so the sum can be slightly off;
            // writing 1 here could change the normal's bits.
            const double ny = static_cast<double>(c) * c + static_cast<double>(s) * s;
            const double nz = -static_cast<double>(slope) * s;
            const double inv = 1.0 / std::sqrt(nx * nx + ny * ny + nz * nz);
            float* v = out.data() + 8 * (1 + static_cast<size_t>(i) * n + (j - 1));
            const float values[8] = {r * c, sr / r, r * s,
                                     static_cast<float>(nx * inv), static_cast<float>(ny * inv),
                                     static_cast<float>(nz * inv),
                                     c * 0.5f * r / rippleRadius + 0.5f,
                                     s * 0.5f * r / rippleRadius + 0.5f};
            std::memcpy(v, values, sizeof values);
        }
    }
    return out;
}

TEST(RippleMesh, SameBitsAsThePerVertexFillAtEveryResolution)
{
    for (int n = 3; n <= 80; n++) {
        const RippleMeshData mesh = computeRippleMesh(n);
        const std::vector<float> expected = perVertexReference(n);
        ASSERT_EQ(mesh.vertices.size(), expected.size()) << "N=" << n;
        for (size_t k = 0; k < expected.size(); k++) {
            // Compared as integers because a float comparison takes 0 and -0 as equal. ASSERT
            // stops at the first difference, as n = 80 alone has 51208 values.
            uint32_t got = 0, want = 0;
            std::memcpy(&got, &mesh.vertices[k], 4);
            std::memcpy(&want, &expected[k], 4);
            ASSERT_EQ(got, want) << "N=" << n << " vertex " << k / 8 << " component " << k % 8;
        }
    }
}

}  // namespace
