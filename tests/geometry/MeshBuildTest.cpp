// BuildBuffers on a real context: attribute layout, buffer sizes and contents, name reuse,
// lazy rebuilds after SetResolution, Release, and builds whose buffers cannot be mapped.

#include "tests/geometry/GlProbe.h"
#include "tests/geometry/MeshTestShapes.h"
#include "tests/support/GlTestContext.h"

#include <cstring>
#include <functional>

namespace {

// A negative normal or texCoord means that the attribute is left out of the vertex records.
struct Locations {
    int position, normal, texCoord;
};

// What the vertex array records for one attribute location.
struct AttribState {
    GLint enabled, size, stride, type, normalized, buffer;
    size_t offset;
};

// Reads the vertex array bound at the moment, so the caller binds the one to examine first.
AttribState attribState(GLuint loc)
{
    AttribState s{};
    glGetVertexAttribiv(loc, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &s.enabled);
    glGetVertexAttribiv(loc, GL_VERTEX_ATTRIB_ARRAY_SIZE, &s.size);
    glGetVertexAttribiv(loc, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &s.stride);
    glGetVertexAttribiv(loc, GL_VERTEX_ATTRIB_ARRAY_TYPE, &s.type);
    glGetVertexAttribiv(loc, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &s.normalized);
    glGetVertexAttribiv(loc, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &s.buffer);
    void* pointer = nullptr;
    glGetVertexAttribPointerv(loc, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    // With a vertex buffer attached, the attribute "pointer" is really a byte offset into that
    // buffer.
    s.offset = reinterpret_cast<size_t>(pointer);
    return s;
}

GLint integer(GLenum pname)
{
    // A failed query leaves -1, which equals neither 0 (nothing bound) nor an object name.
    GLint value = -1;
    glGetIntegerv(pname, &value);
    return value;
}

std::vector<unsigned char> asBytes(const void* data, size_t size)
{
    const unsigned char* p = static_cast<const unsigned char*>(data);
    return std::vector<unsigned char>(p, p + size);
}

class GeometryGl : public testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_GL_CONTEXT();
        // Errors raised before this test are drained here, so that the check in TearDown speaks
        // for this test alone.
        takeGlErrors();
    }
    void TearDown() override { EXPECT_TRUE(takeGlErrors().empty()) << "GL errors left over"; }
};

// --- The four attribute choices ------------------------------------------------------------

struct BuildCase {
    ShapeParams shape;
    Locations locs;
};
// Gives the readable part of the test name, such as "_nonormals_tex" after the shape. Underscores
// are used because test names may not hold spaces or dashes.
std::ostream& operator<<(std::ostream& os, const BuildCase& c)
{
    return os << c.shape << "_" << (c.locs.normal < 0 ? "nonormals" : "normals") << "_"
              << (c.locs.texCoord < 0 ? "notex" : "tex");
}

class GeometryBuild : public GeometryGl, public testing::WithParamInterface<BuildCase> {};

// Checks one build from four sides: the shape's own bookkeeping, the bindings left behind, the
// state recorded in the vertex array, and the bytes in both buffers.
TEST_P(GeometryBuild, LaysOutAttributesAndFillsBuffersExactly)
{
    const BuildCase& c = GetParam();
    const bool normals = c.locs.normal >= 0, tex = c.locs.texCoord >= 0;
    const Layout layout = layoutFor(normals, tex);
    // Layouts count in floats, GL in bytes: position, normal and texture coordinates are 3 + 3 + 2
    // = 8 floats, a stride of 32.
    const int stride = 4 * layout.strideFloats;
    AnyShape shape(c.shape);
    GlGeomBase& base = shape.Base();

    base.BuildBuffers(c.locs.position, c.locs.normal, c.locs.texCoord);
    EXPECT_TRUE(takeGlErrors().empty()) << "BuildBuffers";
    EXPECT_TRUE(shape.IsUpToDate());
    EXPECT_EQ(shape.Fills(), 1);
    // The offsets and stride given to FillBuffers are in floats, with the position at the start of
    // each record.
    EXPECT_EQ(shape.LastFill(),
              (std::array<int, 4>{0, layout.normalOffset, layout.texCoordOffset, layout.strideFloats}));
    EXPECT_EQ(base.GetPositionLoc(), c.locs.position);
    EXPECT_EQ(base.GetNormalLoc(), c.locs.normal);
    EXPECT_EQ(base.GetTexCoordLoc(), c.locs.texCoord);
    ASSERT_NE(base.GetVao(), 0u);

    // Everything is unbound afterwards; the vertex array keeps its index buffer.
    EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING), 0);
    EXPECT_EQ(integer(GL_ARRAY_BUFFER_BINDING), 0);
    // The index buffer binding belongs to the vertex array, so with array 0 bound it reads 0 here
    // and shows the mesh's buffer once its array is bound below.
    EXPECT_EQ(integer(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);

    glBindVertexArray(base.GetVao());
    EXPECT_EQ(integer(GL_ELEMENT_ARRAY_BUFFER_BINDING), GLint(base.GetEbo()));
    struct Expected {
        int loc, size;
        size_t offset;
    };
    // Expected byte offsets: the position takes 12 bytes, a normal follows at 12, and texture
    // coordinates start at 24, or at 12 when there are no normals to skip.
    std::vector<Expected> stored = {{c.locs.position, 3, 0}};
    if (normals) stored.push_back({c.locs.normal, 3, 12});
    if (tex) stored.push_back({c.locs.texCoord, 2, size_t(normals ? 24 : 12)});
    for (const Expected& e : stored) {
        const AttribState s = attribState(GLuint(e.loc));
        EXPECT_EQ(s.enabled, GL_TRUE) << "location " << e.loc;
        EXPECT_EQ(s.size, e.size) << "location " << e.loc;
        EXPECT_EQ(s.stride, stride) << "location " << e.loc;
        EXPECT_EQ(s.type, GL_FLOAT) << "location " << e.loc;
        EXPECT_EQ(s.normalized, GL_FALSE) << "location " << e.loc;
        EXPECT_EQ(s.buffer, GLint(base.GetVbo())) << "location " << e.loc;
        EXPECT_EQ(s.offset, e.offset) << "location " << e.loc;
    }
    int enabled = 0;
    // OpenGL guarantees at least 16 attribute locations, so this scan is valid on any context and
    // also finds arrays enabled at locations that were not asked for.
    for (GLuint loc = 0; loc < 16; ++loc) enabled += attribState(loc).enabled == GL_TRUE;
    EXPECT_EQ(enabled, int(stored.size())) << "only the stored attributes are enabled";
    glBindVertexArray(0);

    // Sized exactly from the counts, static, unmapped, holding what FillBuffers writes.
    const FilledMesh m = fillIntoMemory(base, layout);
    EXPECT_EQ(bufferSize(base.GetVbo()), m.vertexCount * stride);
    // Indices are 4-byte unsigned integers.
    EXPECT_EQ(bufferSize(base.GetEbo()), m.indexCount * 4);
    for (GLuint b : {base.GetVbo(), base.GetEbo()}) {
        EXPECT_EQ(bufferParameter(b, GL_BUFFER_USAGE), GL_STATIC_DRAW);
        EXPECT_EQ(bufferParameter(b, GL_BUFFER_MAPPED), GL_FALSE);
    }
    // The vectors are compared inside EXPECT_TRUE, so a mismatch prints the short message and not
    // the full contents of buffers that are large at 255 x 255.
    EXPECT_TRUE(bufferBytes(base.GetVbo()) ==
                asBytes(m.vertices.data(), size_t(m.vertexCount) * stride))
        << "vertex buffer differs from FillBuffers into memory";
    EXPECT_TRUE(bufferBytes(base.GetEbo()) == asBytes(m.indices.data(), size_t(m.indexCount) * 4))
        << "index buffer differs from FillBuffers into memory";
}

// Eight shapes with four attribute choices each, plus one case with unusual locations, make 33
// cases. The list is built while tests are registered, before SetUp asks for a context, so it must
// describe shapes without touching GL.
std::vector<BuildCase> buildCases()
{
    // Position alone, with normals, with texture coordinates, and with both.
    const Locations locs[] = {{0, -1, -1}, {0, 1, -1}, {0, -1, 2}, {0, 1, 2}};
    std::vector<BuildCase> cases;
    for (const ShapeParams& s : {sphere(4, 4), sphere(10, 10), cylinder(4, 4, 4), cylinder(3, 1, 1),
                                 torus(4, 4, 0.75f), sphere(255, 255), cylinder(255, 255, 255),
                                 torus(255, 255, 0.5f)})
        for (const Locations& l : locs) cases.push_back({s, l});
    // Other locations than the system's: the layout follows the locations given.
    cases.push_back({sphere(5, 6), {3, 7, 5}});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Shapes, GeometryBuild, testing::ValuesIn(buildCases()),
                         [](const testing::TestParamInfo<BuildCase>& info) {
                             std::ostringstream os;
                             os << info.param;
                             // Shape and attribute choice do not show which locations were used,
                             // so the case whose position is not at 0 gets a mark of its own.
                             if (info.param.locs.position != 0) os << "_otherlocs";
                             return os.str();
                         });

// --- Rebuilds -------------------------------------------------------------------------------

TEST_F(GeometryGl, SecondBuildReusesTheNames)
{
    AnyShape shape(cylinder(4, 4, 4));
    GlGeomBase& base = shape.Base();
    base.BuildBuffers(0, 1, 2);
    const GLuint vao = base.GetVao(), vbo = base.GetVbo(), ebo = base.GetEbo();
    EXPECT_NE(vbo, ebo);

    // Installed after the first build, so the counts cover the second one alone.
    GlCallSpy spy;
    base.BuildBuffers(0, 1, 2);
    EXPECT_EQ(spy.counts.genVertexArrays, 0);
    EXPECT_EQ(spy.counts.genBuffers, 0);
    // One upload, one map and one unmap for each of the two buffers: the storage is filled anew
    // while the object names stay.
    EXPECT_EQ(spy.counts.bufferData, 2);
    EXPECT_EQ(spy.counts.mapBuffer, 2);
    EXPECT_EQ(spy.counts.unmapBuffer, 2);
    EXPECT_EQ(base.GetVao(), vao);
    EXPECT_EQ(base.GetVbo(), vbo);
    EXPECT_EQ(base.GetEbo(), ebo);
    EXPECT_TRUE(shape.IsUpToDate());
}

TEST_F(GeometryGl, RebuildWithFewerAttributesDisablesTheOldOnes)
{
    // A normal or texture coordinate array left enabled would read the new, narrower records
    // with the old stride, past the end of the buffer.
    AnyShape shape(sphere(6, 5));
    GlGeomBase& base = shape.Base();
    base.BuildBuffers(0, 1, 2);
    // The same vertex array goes from 32-byte records to 12-byte ones, so the attributes at 1 and
    // 2 have to be switched off explicitly; GL keeps them enabled until told otherwise.
    base.BuildBuffers(0, -1, -1);
    glBindVertexArray(base.GetVao());
    EXPECT_EQ(attribState(0).enabled, GL_TRUE);
    EXPECT_EQ(attribState(0).stride, 12);
    EXPECT_EQ(attribState(1).enabled, GL_FALSE);
    EXPECT_EQ(attribState(2).enabled, GL_FALSE);
    glBindVertexArray(0);
    // Without texture coordinates the mesh has its own vertex count, so the textured one would
    // give the wrong size here.
    EXPECT_EQ(bufferSize(base.GetVbo()), base.VertexCountUntextured() * 12);
}

// Per shape: a resolution change, the draw that must rebuild first, the draws that follow.
struct ResizeCase {
    const char* name;
    ShapeParams shape;
    // Changes the resolution without drawing; firstDraw is then the call that has to notice the
    // change.
    std::function<void(AnyShape&)> resize;
    std::function<void(AnyShape&)> firstDraw;
    int newVertices, newIndices;  // textured
};

TEST_F(GeometryGl, SetResolutionRebuildsExactlyOnceAtTheNextDraw)
{
    // Sphere with 6 slices and 5 stacks: 4 inner rows of 7 vertices plus 2 poles are 30, and 48
    // triangles give 144 indices. Cylinder 5, 2, 3: 3 side rows of 6 plus 16 per cap are 50
    // vertices; 20 side and 50 cap triangles give 210 indices. Torus 6, 5: 7 x 6 = 42 vertices,
    // and 30 quads give 180 indices. The extra vertex in a row repeats the seam with another
    // texture coordinate.
    const ResizeCase cases[] = {
        {"sphere", sphere(4, 4), [](AnyShape& s) { s.sphere()->SetResolution(6, 5); },
         [](AnyShape& s) { s.sphere()->Draw(); }, 4 * 7 + 2, 6 * 6 * 4},
        {"cylinder", cylinder(4, 4, 4), [](AnyShape& s) { s.cylinder()->SetResolution(5, 2, 3); },
         [](AnyShape& s) { s.cylinder()->DrawSide(); }, 3 * 6 + 2 * 16, 6 * 5 * 7},
        {"torus", torus(4, 4, 0.75f), [](AnyShape& s) { s.torus()->SetResolution(6, 5, 0.75f); },
         [](AnyShape& s) { s.torus()->Draw(); }, 6 * 7, 6 * 5 * 6},
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        AnyShape shape(c.shape);
        GlGeomBase& base = shape.Base();
        base.BuildBuffers(0, 1, 2);
        const GLuint vao = base.GetVao(), vbo = base.GetVbo(), ebo = base.GetEbo();
        ASSERT_EQ(shape.Builds(), 1);

        // Declared after the shape and so destroyed before it: the real entry points are back when
        // the shape frees its buffers.
        GlCallSpy spy;
        c.resize(shape);
        EXPECT_FALSE(shape.IsUpToDate());
        // Having no GL call here means that several changes in a row cost nothing until something
        // is drawn.
        EXPECT_EQ(spy.counts.All(), 0) << "SetResolution makes no GL call";

        c.firstDraw(shape);
        EXPECT_EQ(shape.Builds(), 2);
        EXPECT_TRUE(shape.IsUpToDate());
        EXPECT_EQ(spy.counts.bufferData, 2);
        // 32 bytes per vertex with all three attributes; the sphere's 30 vertices take 960 bytes.
        EXPECT_EQ(bufferSize(base.GetVbo()), c.newVertices * 32);
        EXPECT_EQ(bufferSize(base.GetEbo()), c.newIndices * 4);
        // SetResolution is given no attribute locations, so the rebuild has to take them from the
        // earlier build.
        EXPECT_EQ(base.GetNormalLoc(), 1) << "the rebuild reuses the stored locations";
        EXPECT_EQ(base.GetTexCoordLoc(), 2);

        // Up to date: no further build, and no buffer or vertex-array call at all.
        const GlCallCounts afterRebuild = spy.counts;
        shape.DrawAll();
        shape.DrawAll();
        EXPECT_EQ(shape.Builds(), 2);
        EXPECT_EQ(spy.counts.All(), afterRebuild.All());
        EXPECT_EQ(base.GetVao(), vao);
        EXPECT_EQ(base.GetVbo(), vbo);
        EXPECT_EQ(base.GetEbo(), ebo);
        EXPECT_EQ(bufferSize(base.GetVbo()), c.newVertices * 32);
        EXPECT_TRUE(takeGlErrors().empty());
    }
}

// --- SetResolution --------------------------------------------------------------------------

struct ResolutionCase {
    const char* name;
    ShapeParams shape;
    std::function<void(AnyShape&)> request;
    // In the order that countsOf returns them, which is also the argument order of SetResolution.
    std::vector<int> counts;  // afterwards
    bool upToDate;            // afterwards
};

// The accessors for the other shapes return null, which is how the kind is found; what is neither
// sphere nor cylinder is taken as a torus. The torus radius is not a count and is left out.
std::vector<int> countsOf(AnyShape& s)
{
    if (s.sphere()) return {s.sphere()->GetSlices(), s.sphere()->GetStacks()};
    if (s.cylinder())
        return {s.cylinder()->GetSlices(), s.cylinder()->GetStacks(), s.cylinder()->GetRings()};
    return {s.torus()->GetSides(), s.torus()->GetRings()};
}

TEST_F(GeometryGl, SetResolutionClampsAndComparesTheRequest)
{
    // Requests are limited to 3 to 255 around the shape and at most 255 elsewhere, with a minimum
    // of 1 for cylinder stacks. So a sphere asked for (2, 300) ends at (3, 255), and a cylinder
    // asked for (2, 0, 300) at (3, 1, 255).
    const ResolutionCase cases[] = {
        {"sphere clamps", sphere(4, 4), [](AnyShape& s) { s.sphere()->SetResolution(2, 300); },
         {3, 255}, false},
        {"sphere same values", sphere(4, 4), [](AnyShape& s) { s.sphere()->SetResolution(4, 4); },
         {4, 4}, true},
        {"sphere one differs", sphere(4, 4), [](AnyShape& s) { s.sphere()->SetResolution(4, 5); },
         {4, 5}, false},
        // Compared before clamping: a request that clamps to the current counts still counts.
        {"sphere clamps to current", sphere(3, 255),
         [](AnyShape& s) { s.sphere()->SetResolution(2, 300); }, {3, 255}, false},
        {"cylinder clamps", cylinder(4, 4, 4),
         [](AnyShape& s) { s.cylinder()->SetResolution(2, 0, 300); }, {3, 1, 255}, false},
        {"cylinder same values", cylinder(4, 4, 4),
         [](AnyShape& s) { s.cylinder()->SetResolution(4, 4, 4); }, {4, 4, 4}, true},
        {"cylinder rings differ", cylinder(4, 4, 4),
         [](AnyShape& s) { s.cylinder()->SetResolution(4, 4, 1); }, {4, 4, 1}, false},
        {"torus clamps", torus(4, 4, 0.75f),
         [](AnyShape& s) { s.torus()->SetResolution(2, 300, 0.75f); }, {3, 255}, false},
        {"torus same values", torus(4, 4, 0.75f),
         [](AnyShape& s) { s.torus()->SetResolution(4, 4, 0.75f); }, {4, 4}, true},
        {"torus other radius", torus(4, 4, 0.75f),
         [](AnyShape& s) { s.torus()->SetResolution(4, 4, 0.5f); }, {4, 4}, false},
    };
    for (const ResolutionCase& c : cases) {
        AnyShape shape(c.shape);
        // Built first so that the mesh starts up to date; otherwise a false answer afterwards
        // would not show that the request caused it.
        shape.Base().BuildBuffers(0, 1, 2);
        c.request(shape);
        EXPECT_EQ(countsOf(shape), c.counts) << c.name;
        EXPECT_EQ(shape.IsUpToDate(), c.upToDate) << c.name;
    }
    // The table compares counts and the up-to-date flag, so that the new radius is really stored
    // is checked separately.
    AnyShape t(torus(4, 4, 0.75f));
    t.torus()->SetResolution(4, 4, 0.5f);
    EXPECT_EQ(t.torus()->GetMinorRadius(), 0.5f);
}

// --- Release and destruction ----------------------------------------------------------------

TEST_F(GeometryGl, ReleaseDeletesTheObjectsAndTheDestructorOnlyWhatIsLeft)
{
    // Placed outside the inner block so that it outlives the shape and also counts what the
    // destructor does.
    GlCallSpy spy;
    // Kept outside the blocks, so the names can still be queried when the shape that owned them is
    // gone.
    GLuint vao, vbo, ebo;
    {
        AnyShape shape(sphere(4, 4));
        GlGeomBase& base = shape.Base();
        base.BuildBuffers(0, 1, 2);
        vao = base.GetVao();
        vbo = base.GetVbo();
        ebo = base.GetEbo();
        // A name from glGen... counts as an object once it has been bound, so this shows that the
        // build really created all three.
        ASSERT_TRUE(glIsVertexArray(vao) && glIsBuffer(vbo) && glIsBuffer(ebo));

        base.Release();
        EXPECT_FALSE(glIsVertexArray(vao));
        EXPECT_FALSE(glIsBuffer(vbo));
        EXPECT_FALSE(glIsBuffer(ebo));
        EXPECT_EQ(base.GetVao(), 0u);
        EXPECT_EQ(base.GetVbo(), 0u);
        EXPECT_EQ(base.GetEbo(), 0u);
        EXPECT_FALSE(shape.IsUpToDate());
        EXPECT_EQ(spy.counts.deleteVertexArrays, 1);
        // The spy counts calls, not names: each buffer is deleted by a call of its own. With the
        // vertex array that makes the total of 3 expected below.
        EXPECT_EQ(spy.counts.deleteBuffers, 2);

        base.Release();
        EXPECT_EQ(spy.counts.deleteVertexArrays + spy.counts.deleteBuffers, 3)
            << "a second Release makes no GL call";
    }
    // The destructor of a released shape makes no GL call: it may run after the context is gone.
    EXPECT_EQ(spy.counts.deleteVertexArrays + spy.counts.deleteBuffers, 3);

    {
        // The other half of the rule: this shape is not released by hand, so its destructor has to
        // delete the objects.
        AnyShape held(torus(4, 4, 0.75f));
        held.Base().BuildBuffers(0, 1, 2);
        vao = held.Base().GetVao();
        vbo = held.Base().GetVbo();
        ebo = held.Base().GetEbo();
    }
    EXPECT_FALSE(glIsVertexArray(vao)) << "the destructor deletes what is still held";
    EXPECT_FALSE(glIsBuffer(vbo));
    EXPECT_FALSE(glIsBuffer(ebo));
}

TEST_F(GeometryGl, DrawAfterReleaseBuildsAgain)
{
    AnyShape shape(cylinder(4, 4, 4));
    shape.Base().BuildBuffers(0, 1, 2);
    shape.Base().Release();
    // Drawing a single part is enough to trigger the build, and it builds the whole mesh.
    shape.cylinder()->DrawTopCap();
    EXPECT_EQ(shape.Builds(), 2);
    EXPECT_TRUE(shape.IsUpToDate());
    EXPECT_TRUE(glIsVertexArray(shape.Base().GetVao()));
    // The full cylinder has 5 side rows of 5 vertices and 1 + 4 * 4 = 17 per cap: 25 + 34 = 59
    // vertices of 32 bytes, 1888 in all.
    EXPECT_EQ(bufferSize(shape.Base().GetVbo()), 59 * 32);
    // Release drops the GL objects but keeps the attribute locations, or this rebuild would not
    // know where to put the attributes.
    EXPECT_EQ(shape.Base().GetTexCoordLoc(), 2);
}

// --- Buffers that cannot be mapped ----------------------------------------------------------

struct MapFailureCase {
    ShapeParams shape;
    GLenum failTarget;  // 0: the unmap reports a lost store instead
    // Compared with the whole of stderr after the first build, so the text, the shape's name and
    // the line end must match exactly.
    const char* message;
};

TEST_F(GeometryGl, FailedMappingLeavesTheMeshOutOfDateAndSaysSo)
{
    const MapFailureCase cases[] = {
        {sphere(4, 4), GL_ARRAY_BUFFER,
         "GlGeomSphere: could not map the mesh buffers; the mesh stays out of date.\n"},
        {cylinder(4, 4, 4), GL_ELEMENT_ARRAY_BUFFER,
         "GlGeomCylinder: could not map the mesh buffers; the mesh stays out of date.\n"},
        {torus(4, 4, 0.75f), GL_ARRAY_BUFFER,
         "GlGeomTorus: could not map the mesh buffers; the mesh stays out of date.\n"},
        {sphere(4, 4), 0,
         "GlGeomSphere: the mesh buffers lost their contents; the mesh stays out of date.\n"},
        {torus(4, 4, 0.75f), 0,
         "GlGeomTorus: the mesh buffers lost their contents; the mesh stays out of date.\n"},
    };
    for (const MapFailureCase& c : cases) {
        SCOPED_TRACE(describe(c.shape) + (c.failTarget ? " map fails" : " store lost"));
        AnyShape shape(c.shape);
        GlGeomBase& base = shape.Base();
        {
            GlCallSpy spy;
            // Both settings are made before the build. A case has either a target that cannot be
            // mapped or, with 0, mappings that work and a store reported as lost at unmap.
            spy.failMapTarget = c.failTarget;
            spy.unmapLosesStore = c.failTarget == 0;
            const std::string err = captureStderr([&] { base.BuildBuffers(0, 1, 2); });
            EXPECT_EQ(err, c.message);
            EXPECT_FALSE(shape.IsUpToDate());
            // Nothing is written through a missing mapping, and whatever was mapped is
            // unmapped again.
            EXPECT_EQ(shape.Fills(), c.failTarget ? 0 : 1);
            // With one target failing, the other buffer is still mapped and must be unmapped,
            // hence 1. When the store is lost, both were mapped, hence 2.
            EXPECT_EQ(spy.counts.unmapBuffer, c.failTarget ? 1 : 2);
            EXPECT_EQ(bufferParameter(base.GetVbo(), GL_BUFFER_MAPPED), GL_FALSE);
            EXPECT_EQ(bufferParameter(base.GetEbo(), GL_BUFFER_MAPPED), GL_FALSE);

            // A draw retries the build, and draws nothing while it keeps failing.
            TriangleCapture capture(1024);
            std::vector<std::array<float, 3>> drawn;
            const std::string again =
                captureStderr([&] { drawn = capture.Capture([&] { shape.DrawAll(); }); });
            EXPECT_TRUE(drawn.empty());
            // DrawAll may consist of several draw calls, each of which tries the build again, so
            // the number of builds has just a lower bound and the message is searched for instead
            // of compared.
            EXPECT_GE(shape.Builds(), 2);
            EXPECT_NE(again.find(c.message), std::string::npos);
            EXPECT_TRUE(takeGlErrors().empty());
        }
        // Once mapping works again the next draw builds the mesh.
        const int builds = shape.Builds();
        const std::string err = captureStderr([&] { shape.DrawAll(); });
        EXPECT_EQ(err, "");
        // Exactly one more: the first draw builds, and any that follow find the mesh up to date.
        EXPECT_EQ(shape.Builds(), builds + 1);
        EXPECT_TRUE(shape.IsUpToDate());
        // The contents are checked as well, since an up-to-date flag alone would not show that the
        // data arrived after the failures.
        const FilledMesh m = fillIntoMemory(base, layoutFor(true, true));
        EXPECT_TRUE(bufferBytes(base.GetVbo()) ==
                    asBytes(m.vertices.data(), size_t(m.vertexCount) * 32));
        takeGlErrors();  // a failed map may leave GL_OUT_OF_MEMORY behind on real drivers
    }
}

// With one stack there are no rows between the poles: 2 vertices are left and 6 * 6 * 0 = 0
// indices. Mapping an empty buffer may yield no pointer, which would look like a failed map, so
// the build has to treat this size as a success.
TEST_F(GeometryGl, SphereOfOneStackBuildsWithAnEmptyIndexBuffer)
{
    AnyShape shape(sphere(6, 1));
    GlCallSpy spy;
    const std::string err = captureStderr([&] { shape.Base().BuildBuffers(0, 1, 2); });
    EXPECT_EQ(err, "");
    EXPECT_TRUE(shape.IsUpToDate());
    EXPECT_EQ(spy.counts.mapBuffer, 1) << "the empty index buffer is not mapped";
    EXPECT_EQ(bufferSize(shape.Base().GetEbo()), 0);
    EXPECT_EQ(bufferSize(shape.Base().GetVbo()), 2 * 32);
    // Drawing zero indices must be harmless; an error it raised would be reported by TearDown.
    shape.DrawAll();
}

}  // namespace
