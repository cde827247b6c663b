// Helpers shared by the geometry tests.
#pragma once

// Helpers shared by the geometry tests: any of the three shapes behind one handle, the four
// vertex layouts, and a mesh filled into plain memory with guard elements behind it.

#include "geometry/GlGeomCylinder.h"
#include "geometry/GlGeomSphere.h"
#include "geometry/GlGeomTorus.h"

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

enum class Kind { Sphere, Cylinder, Torus };

// Sphere (slices a, stacks b), cylinder (slices a, stacks b, rings c), torus (sides a, rings b,
// minor radius r).
struct ShapeParams {
    Kind kind;
    int a, b, c;
    float r;
};
std::string describe(const ShapeParams& p);
inline std::ostream& operator<<(std::ostream& os, const ShapeParams& p) { return os << describe(p); }
inline ShapeParams sphere(int slices, int stacks) { return {Kind::Sphere, slices, stacks, 0, 0}; }
inline ShapeParams cylinder(int slices, int stacks, int rings)
{
    return {Kind::Cylinder, slices, stacks, rings, 0};
}
inline ShapeParams torus(int sides, int rings, float r) { return {Kind::Torus, sides, rings, 0, r}; }

// A shape that counts its builds and records what FillBuffers receives; both are reached
// through the virtual slots, as the shapes' own draws and builds reach them.
template <class Shape> class Recorded final : public Shape {
public:
    using Shape::Shape;
    void BuildBuffers(int positionLoc, int normalLoc, int texCoordLoc) override
    {
        ++builds;
        Shape::BuildBuffers(positionLoc, normalLoc, texCoordLoc);
    }
    void FillBuffers(float* vertices, unsigned int* indices, int positionOffset, int normalOffset,
                     int texCoordOffset, int strideFloats) const override
    {
        ++fills;
        lastFill = {positionOffset, normalOffset, texCoordOffset, strideFloats};
        Shape::FillBuffers(vertices, indices, positionOffset, normalOffset, texCoordOffset,
                           strideFloats);
    }
    int builds = 0;
    mutable int fills = 0;
    mutable std::array<int, 4> lastFill{};
};

// Owns one recorded shape.
class AnyShape {
public:
    explicit AnyShape(const ShapeParams& p);
    GlGeomBase& Base() { return *base; }
    const GlGeomBase& Base() const { return *base; }
    // Draws the whole mesh (the cylinder as bottom cap, top cap, side).
    void DrawAll();
    bool IsUpToDate() const;
    int Builds() const;
    int Fills() const;
    std::array<int, 4> LastFill() const;
    GlGeomSphere* sphere() { return sph.get(); }
    GlGeomCylinder* cylinder() { return cyl.get(); }
    GlGeomTorus* torus() { return tor.get(); }

private:
    std::unique_ptr<Recorded<GlGeomSphere>> sph;
    std::unique_ptr<Recorded<GlGeomCylinder>> cyl;
    std::unique_ptr<Recorded<GlGeomTorus>> tor;
    GlGeomBase* base = nullptr;
};

// What FillBuffers receives for a choice of stored attributes.
struct Layout {
    bool normals, texCoords;
    int normalOffset, texCoordOffset, strideFloats;
};
Layout layoutFor(bool normals, bool texCoords);
inline std::ostream& operator<<(std::ostream& os, const Layout& l)
{
    return os << (l.normals ? "normals" : "nonormals") << "_" << (l.texCoords ? "tex" : "notex");
}
extern const std::array<Layout, 4> allLayouts;

constexpr int guardElements = 16;

// A mesh written by FillBuffers into memory prefilled with a NaN sentinel (vertices) and
// 0xFFFFFFFF (indices), each with guardElements more behind the expected end.
struct FilledMesh {
    Layout layout;
    int vertexCount = 0, indexCount = 0;
    std::vector<float> vertices;
    std::vector<unsigned int> indices;

    std::array<float, 3> Position(unsigned int v) const;
    std::array<float, 3> Normal(unsigned int v) const;
    std::array<float, 2> TexCoord(unsigned int v) const;
    // Floats of the expected vertex records still holding the sentinel.
    int UnwrittenFloats() const;
    // Guard elements behind either array that were overwritten.
    int OverwrittenGuards() const;
};
FilledMesh fillIntoMemory(const GlGeomBase& shape, const Layout& layout);

bool isVertexSentinel(float f);
