// The shared helpers of the geometry tests: shapes behind one handle, layouts, guarded fills.
#include "tests/geometry/MeshTestShapes.h"

#include <cstdint>
#include <cstring>
#include <sstream>

// Gives the geometry tests one handle for a sphere, cylinder or torus and a way to inspect the
// mesh it writes. A ShapeParams value selects which recorded shape an AnyShape owns, and its
// queries forward to that shape. A Layout from layoutFor tells fillIntoMemory how to size and fill
// the arrays of a FilledMesh, whose accessors and counters then depend on that same layout and on
// the sentinel values written before the fill.
std::string describe(const ShapeParams& p)
{
    std::ostringstream os;
    switch (p.kind) {
    case Kind::Sphere: os << "sphere_" << p.a << "x" << p.b; break;
    case Kind::Cylinder: os << "cylinder_" << p.a << "x" << p.b << "x" << p.c; break;
    // The radius is cut to whole hundredths, so 0.25 gives "_r25", with no decimal point in the
    // name.
    case Kind::Torus: os << "torus_" << p.a << "x" << p.b << "_r" << int(p.r * 100); break;
    }
    return os.str();
}

// Sets exactly one of the three owning pointers; base only aliases it. The other methods find the
// shape by testing which pointer is non-null.
AnyShape::AnyShape(const ShapeParams& p)
{
    switch (p.kind) {
    case Kind::Sphere: sph = std::make_unique<Recorded<GlGeomSphere>>(p.a, p.b); base = sph.get(); break;
    case Kind::Cylinder:
        cyl = std::make_unique<Recorded<GlGeomCylinder>>(p.a, p.b, p.c);
        base = cyl.get();
        break;
    case Kind::Torus: tor = std::make_unique<Recorded<GlGeomTorus>>(p.a, p.b, p.r); base = tor.get(); break;
    }
}

void AnyShape::DrawAll()
{
    if (sph) sph->Draw();
    if (tor) tor->Draw();
    if (cyl) {
        cyl->DrawBottomCap();
        cyl->DrawTopCap();
        cyl->DrawSide();
    }
}

bool AnyShape::IsUpToDate() const
{
    // The torus is reached untested, relying on the constructor having made one of the three.
    return sph ? sph->IsUpToDate() : cyl ? cyl->IsUpToDate() : tor->IsUpToDate();
}

int AnyShape::Builds() const { return sph ? sph->builds : cyl ? cyl->builds : tor->builds; }
int AnyShape::Fills() const { return sph ? sph->fills : cyl ? cyl->fills : tor->fills; }
std::array<int, 4> AnyShape::LastFill() const
{
    return sph ? sph->lastFill : cyl ? cyl->lastFill : tor->lastFill;
}

Layout layoutFor(bool normals, bool texCoords)
{
    // Attributes are packed in the order position, normal, texture coordinates, with -1 for an
    // absent one. Texture coordinates alone give offsets -1 and 3 with stride 5; both attributes
    // give 3, 6 and 8.
    return {normals, texCoords, normals ? 3 : -1, texCoords ? (normals ? 6 : 3) : -1,
            3 + (normals ? 3 : 0) + (texCoords ? 2 : 0)};
}

const std::array<Layout, 4> allLayouts = {layoutFor(false, false), layoutFor(true, false),
                                          layoutFor(false, true), layoutFor(true, true)};

namespace {
const std::uint32_t sentinelBits = 0x7fc0dead;  // a quiet NaN no computation produces

float vertexSentinel()
{
    float f;
    std::memcpy(&f, &sentinelBits, sizeof f);
    return f;
}
}  // namespace

bool isVertexSentinel(float f)
{
    // Compares bits because a NaN is unequal even to itself.
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits == sentinelBits;
}

FilledMesh fillIntoMemory(const GlGeomBase& shape, const Layout& layout)
{
    FilledMesh m;
    m.layout = layout;
    m.vertexCount = layout.texCoords ? shape.VertexCountTextured() : shape.VertexCountUntextured();
    m.indexCount = shape.IndexCount();
    // Ten vertices of stride 5 take 50 floats plus 16 guards.
    m.vertices.assign(size_t(m.vertexCount) * layout.strideFloats + guardElements, vertexSentinel());
    m.indices.assign(size_t(m.indexCount) + guardElements, 0xFFFFFFFFu);
    shape.FillBuffers(m.vertices.data(), m.indices.data(), 0, layout.normalOffset,
                      layout.texCoordOffset, layout.strideFloats);
    return m;
}

std::array<float, 3> FilledMesh::Position(unsigned int v) const
{
    const float* r = &vertices[size_t(v) * layout.strideFloats];
    return {r[0], r[1], r[2]};
}

std::array<float, 3> FilledMesh::Normal(unsigned int v) const
{
    // Needs a layout with normals, as the offset is otherwise -1.
    const float* r = &vertices[size_t(v) * layout.strideFloats + layout.normalOffset];
    return {r[0], r[1], r[2]};
}

std::array<float, 2> FilledMesh::TexCoord(unsigned int v) const
{
    const float* r = &vertices[size_t(v) * layout.strideFloats + layout.texCoordOffset];
    return {r[0], r[1]};
}

int FilledMesh::UnwrittenFloats() const
{
    int n = 0;
    // Stops before the guards, which still hold the sentinel after a correct fill.
    for (size_t k = 0; k < vertices.size() - guardElements; ++k) n += isVertexSentinel(vertices[k]);
    return n;
}

int FilledMesh::OverwrittenGuards() const
{
    int n = 0;
    for (size_t k = vertices.size() - guardElements; k < vertices.size(); ++k)
        n += !isVertexSentinel(vertices[k]);
    for (size_t k = indices.size() - guardElements; k < indices.size(); ++k)
        n += indices[k] != 0xFFFFFFFFu;
    return n;
}
