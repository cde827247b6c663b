// Compiling and linking with a real OpenGL 3.3 core context. The blocks below are read once
// per process from a temporary file; each test uses blocks of its own where the cache of
// single-block shaders would otherwise tie tests together.
#include "shaders/GlShaderMgr.h"
#include "tests/shaders/TempDir.h"
#include "tests/support/GlTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Feeds small GLSL blocks through GlShaderMgr on a live context and checks the returned names, the
// exact stderr text, the registry and program list, and that no GL error is left. The blocks are
// loaded once per process, so the registry, the cached single-block shaders and the program list
// are shared by the tests, which is why they compare against sizes taken at their start. Compile
// tests come first, then links built from compiled shaders, then reloads that swap the whole
// registry and either restore or replace it. The helpers capture stderr around each call, so
// unexpected output fails the test too.
const char* const blockFile = R"(Blocks for the compile and link tests.
#beginglsl vertexshader glVert
#version 330 core
layout(location = 0) in vec3 position;
void main() { gl_Position = vec4(position, 1.0); }
#endglsl
#beginglsl vertexshader glVertOther
#version 330 core
void main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }
#endglsl
#beginglsl vertexshader glVertCached
#version 330 core
void main() { gl_Position = vec4(1.0); }
#endglsl
#beginglsl geometryshader glGeom
#version 330 core
layout(triangles) in;
layout(triangle_strip, max_vertices = 3) out;
void main() {
    for (int i = 0; i < 3; ++i) { gl_Position = gl_in[i].gl_Position; EmitVertex(); }
    EndPrimitive();
}
#endglsl
The fragment shader proper: its colour comes from functions of later blocks.
#beginglsl fragmentshader glFragMain
#version 330 core
out vec4 fragColor;
vec3 tint();
vec3 shade();
void main() { fragColor = vec4(shade(), 1.0); }
#endglsl
#beginglsl codeblock glTint
vec3 tint() { return vec3(0.25, 0.5, 0.75); }
#endglsl
#beginglsl codeblock glShade
vec3 shade() { return tint(); }
#endglsl
#beginglsl codeblock glBadCode
vec3 shade() { return notDeclaredAnywhere; }
#endglsl
#beginglsl fragmentshader glFragBroken
#version 330 core
out vec4 fragColor;
void main() { fragColor = undefinedColor; }
#endglsl
Compiles alone, but shade() is defined nowhere, so linking fails.
#beginglsl fragmentshader glFragUnresolved
#version 330 core
out vec4 fragColor;
vec3 shade();
void main() { fragColor = vec4(shade(), 1.0); }
#endglsl
)";

// The name the blocks were read under (their folder is gone once they are read).
std::string blockFileName;

// The static local runs the lambda on the first call and keeps its result, so the blocks enter the
// registry once and a failed load is not tried again. That first call also sets blockFileName,
// which expectCompileFailure needs for its line prefix.
bool loadBlocks()
{
    static const bool loaded = [] {
        TempDir dir;
        blockFileName = dir.Write("compile_blocks.glsl", blockFile);
        return GlShaderMgr::LoadShaderSource(blockFileName.c_str());
    }();
    return loaded;
}

// Acquires the context and the blocks; use first in every test.
#define SETUP_GL_AND_BLOCKS()                  \
    REQUIRE_GL_CONTEXT();                      \
    ASSERT_TRUE(loadBlocks());                 \
    ASSERT_TRUE(takeGlErrors().empty())

// Taking a vector lets tests write the names as a brace list, including nullptr or no names at
// all; the count handed on is the vector's size.
GLuint compile(std::vector<const char*> names)
{
    return GlShaderMgr::CompileShader(static_cast<int>(names.size()), names.data());
}

// For compiles that must succeed: any stderr output or a zero name is recorded as a failure. These
// are EXPECT checks, so the caller carries on and may receive 0.
GLuint compileQuietly(std::vector<const char*> names)
{
    GLuint shader = 0;
    std::string err = captureStderr([&] { shader = compile(names); });
    EXPECT_EQ(err, "");
    EXPECT_NE(shader, 0u);
    return shader;
}

// Finds the record afresh on each call. An unknown name gives a negative index, which at() turns
// into an out_of_range exception after the EXPECT has named the block. Use the reference at once,
// since a multi-block compile appends to the registry and may move its elements.
const ShdrInfo& record(const char* name)
{
    int index = GlShaderMgr::FindShdrInfo(name);
    EXPECT_GE(index, 0) << name;
    return GlShaderMgr::Registry().at(index);
}

const std::string compileFailedHeader = "GlShaderMgr compilation::Shader compilation failed!\n";

// Checks that err is the failure header, a driver log mentioning logWord, the footer, and
// the log's lines again, each at line fileLine of the block file.
void expectCompileFailure(const std::string& err, const std::string& logWord, const std::string& footer,
                          int fileLine)
{
    // Guards the substr calls below: there must be room for the header, the footer, the newline
    // between log and footer, and at least one more character. An ASSERT here leaves this helper,
    // not the test that called it.
    ASSERT_GT(err.size(), compileFailedHeader.size() + footer.size() + 1) << err;
    EXPECT_EQ(err.substr(0, compileFailedHeader.size()), compileFailedHeader) << err;
    // The leading newline makes the footer match only at the start of a line. footerAt is the
    // place of that newline, so the log ends just before it and the repeated lines start at
    // footerAt + 1 + footer.size().
    const size_t footerAt = err.find("\n" + footer);
    ASSERT_NE(footerAt, std::string::npos) << err;
    std::string log = err.substr(compileFailedHeader.size(), footerAt - compileFailedHeader.size());
    EXPECT_NE(log.find(logWord), std::string::npos) << log;

    const std::string again = err.substr(footerAt + 1 + footer.size());
    const std::string prefix = blockFileName + ":" + std::to_string(fileLine) + ": ";
    ASSERT_FALSE(again.empty()) << err;
    EXPECT_EQ(again.back(), '\n');
    bool mentioned = false;
    // Each repeated line must point at the same file line, while logWord has to turn up in just
    // one of them, as a driver may report several errors for one mistake.
    for (size_t start = 0; start < again.size();) {
        const size_t end = again.find('\n', start);
        const std::string line = again.substr(start, end - start);
        EXPECT_EQ(line.substr(0, prefix.size()), prefix) << line;
        mentioned = mentioned || line.find(logWord) != std::string::npos;
        start = end + 1;
    }
    EXPECT_TRUE(mentioned) << again;
}

// The first compile fills the shader field of the block's own record and the second returns that
// name. The registry must not grow, because a single-block shader gets no extra record.
TEST(ShaderCompile, SingleBlockShaderIsCachedInItsRecord)
{
    SETUP_GL_AND_BLOCKS();
    const size_t before = GlShaderMgr::Registry().size();
    // Holds only while glVertCached has not been compiled in this process, so no other test may
    // use this block.
    EXPECT_EQ(record("glVertCached").shader, 0u);
    GLuint first = compileQuietly({"glVertCached"});
    EXPECT_EQ(record("glVertCached").shader, first);
    // A second compile would have made a new object with a new name.
    GLuint second = compileQuietly({"glVertCached"});
    EXPECT_EQ(second, first);
    EXPECT_EQ(GlShaderMgr::Registry().size(), before);
    EXPECT_TRUE(takeGlErrors().empty());
}

// A shader joined from several blocks belongs to no single block, so it is not cached: the same
// three names compiled twice give two objects and two appended records, in the order of the calls.
TEST(ShaderCompile, EveryMultiBlockCompileMakesNewObjectAndUnnamedRecord)
{
    SETUP_GL_AND_BLOCKS();
    const size_t before = GlShaderMgr::Registry().size();
    GLuint a = compileQuietly({"glFragMain", "glTint", "glShade"});
    GLuint b = compileQuietly({"glFragMain", "glTint", "glShade"});
    EXPECT_NE(a, b);
    const std::vector<ShdrInfo>& registry = GlShaderMgr::Registry();
    ASSERT_EQ(registry.size(), before + 2);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(registry[before + i].type, 1);
        EXPECT_EQ(registry[before + i].name, "");
        EXPECT_EQ(registry[before + i].source, "");
    }
    EXPECT_EQ(registry[before].shader, a);
    EXPECT_EQ(registry[before + 1].shader, b);
    // The blocks' own records stay at 0. A name stored there would be returned later for a compile
    // of that block alone, which is a different shader.
    for (const char* name : {"glFragMain", "glTint", "glShade"}) EXPECT_EQ(record(name).shader, 0u) << name;
    EXPECT_TRUE(takeGlErrors().empty());
}

// Only one of the three fragment blocks has a type; glTint and glShade are plain code blocks and
// take the type of glFragMain.
TEST(ShaderCompile, ShaderObjectsGetTheTypeOfTheirTypedBlock)
{
    SETUP_GL_AND_BLOCKS();
    GLuint vert = compileQuietly({"glVert"});
    GLuint geom = compileQuietly({"glGeom"});
    GLuint frag = compileQuietly({"glFragMain", "glTint", "glShade"});
    GLint type = 0;
    glGetShaderiv(vert, GL_SHADER_TYPE, &type);
    EXPECT_EQ(type, GL_VERTEX_SHADER);
    glGetShaderiv(geom, GL_SHADER_TYPE, &type);
    EXPECT_EQ(type, GL_GEOMETRY_SHADER);
    glGetShaderiv(frag, GL_SHADER_TYPE, &type);
    EXPECT_EQ(type, GL_FRAGMENT_SHADER);
    EXPECT_TRUE(takeGlErrors().empty());
}

TEST(ShaderCompile, FailedSingleBlockIsCompiledAgainOnNextRequest)
{
    SETUP_GL_AND_BLOCKS();
    const size_t before = GlShaderMgr::Registry().size();
    const std::string footer = "   Above errors from compiling: glFragBroken.\n";
    // The second round shows that a failure is not remembered: the record still holds 0, so the
    // block is compiled again and the full message is printed again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Starts at 1 so that the 0 checked below must have come from the call.
        GLuint shader = 1;
        std::string err = captureStderr([&] { shader = compile({"glFragBroken"}); });
        EXPECT_EQ(shader, 0u);
        expectCompileFailure(err, "undefinedColor", footer, 44);
        EXPECT_EQ(record("glFragBroken").shader, 0u);
    }
    EXPECT_EQ(GlShaderMgr::Registry().size(), before);
    EXPECT_TRUE(takeGlErrors().empty());
}

// The footer names all blocks of the request in the order given, not just the faulty one, while
// the mapped lines point at the block that holds the mistake. No unnamed record may remain after
// the failure.
TEST(ShaderCompile, CompileErrorPrintsLogThenAllNames)
{
    SETUP_GL_AND_BLOCKS();
    const size_t before = GlShaderMgr::Registry().size();
    GLuint shader = 1;
    std::string err = captureStderr([&] { shader = compile({"glFragMain", "glTint", "glBadCode"}); });
    EXPECT_EQ(shader, 0u);
    // glBadCode's one line is line 39 of the file; Mesa puts it at line 8 of the joined text.
    expectCompileFailure(err, "notDeclaredAnywhere",
                         "   Above errors from compiling: glFragMain, glTint, glBadCode.\n", 39);
    EXPECT_EQ(GlShaderMgr::Registry().size(), before);
    EXPECT_TRUE(takeGlErrors().empty());
}

// One request that must be turned down. The label becomes part of the test's name, so it must be
// unique and hold only letters, digits or underscores; expectedStderr is compared whole, newline
// included.
struct RefusedCompile {
    const char* label;
    std::vector<const char*> names;
    std::string expectedStderr;
};

// One code block and two code blocks get different messages, so both are listed. The %s in the
// unknown name must come out unchanged, which shows that the name is printed as data and not used
// as a format string.
const RefusedCompile refusedCompiles[] = {
    {"SameTypedBlockTwice", {"glFragMain", "glTint", "glFragMain"},
     "GlShaderMgr::CompileShader: Found two code blocks specifying shader type: should be exactly one!\n"},
    {"TwoDifferentTypedBlocks", {"glVert", "glFragMain"},
     "GlShaderMgr::CompileShader: Found two code blocks specifying shader type: should be exactly one!\n"},
    {"CodeBlockByItself", {"glTint"}, "GlShaderMgr::CompileShader: Cannot compile code block 'glTint' by itself!\n"},
    {"TwoCodeBlocks", {"glTint", "glShade"},
     "GlShaderMgr::CompileShader: No code block specifies the shader type. Unable to compile!\n"},
    {"NoBlocks", {}, "GlShaderMgr::CompileShader: No code block specifies the shader type. Unable to compile!\n"},
    {"EmptyName", {"glVert", ""}, "GlShaderMgr::CompileShader: Null shader name not permitted.\n"},
    {"NullName", {"glFragMain", nullptr, "glTint"}, "GlShaderMgr::CompileShader: Null shader name not permitted.\n"},
    {"UnknownName", {"glTint", "glNoSuchBlock%s"},
     "GlShaderMgr::CompileShader: No shader with name 'glNoSuchBlock%s.\n"},
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a failing case;
// without it the struct would be shown as raw bytes.
void PrintTo(const RefusedCompile& c, std::ostream* os) { *os << c.label; }

class RefusedCompileTest : public testing::TestWithParam<RefusedCompile> {};

// Besides the message, a refused request must leave no trace: no new record and no pending GL
// error.
TEST_P(RefusedCompileTest, PrintsMessageAndReturnsZero)
{
    SETUP_GL_AND_BLOCKS();
    const RefusedCompile& c = GetParam();
    const size_t before = GlShaderMgr::Registry().size();
    GLuint shader = 1;
    std::string err = captureStderr([&] { shader = compile(c.names); });
    EXPECT_EQ(shader, 0u);
    EXPECT_EQ(err, c.expectedStderr);
    EXPECT_EQ(GlShaderMgr::Registry().size(), before);
    EXPECT_TRUE(takeGlErrors().empty());
}

// The lambda names each test after its label; without it GoogleTest would number them, and
// inserting a case would rename those after it.
INSTANTIATE_TEST_SUITE_P(Messages, RefusedCompileTest, testing::ValuesIn(refusedCompiles),
                         [](const testing::TestParamInfo<RefusedCompile>& info) { return info.param.label; });

// Mesa hands out program and shader names from one counter, so a failed link that created
// no program leaves no gap between two programs made around it.
void expectLinkRefused(std::vector<GLuint> shaders, const std::string& expectedStderr)
{
    const size_t programsBefore = GlShaderMgr::Programs().size();
    // Brackets the link between two new names. If marker is 10, nextMarker must be 11; a program
    // made and kept by LinkProgram would have taken 11 and pushed nextMarker to 12.
    GLuint marker = glCreateProgram();
    GLuint program = 1;
    std::string err = captureStderr(
        [&] { program = GlShaderMgr::LinkProgram(static_cast<int>(shaders.size()), shaders.data()); });
    GLuint nextMarker = glCreateProgram();
    EXPECT_EQ(program, 0u);
    EXPECT_EQ(err, expectedStderr);
    EXPECT_EQ(nextMarker, marker + 1) << "a program object was created";
    EXPECT_EQ(GlShaderMgr::Programs().size(), programsBefore);
    EXPECT_TRUE(takeGlErrors().empty());
}

// The space before the newline is part of the message, as the comparison is exact.
const std::string notValid = "GlShaderMgr::check_ok_to_link: Shader is not valid or did not compile. \n";

// glVertOther supplies a second vertex shader object, since compiling glVert again would return
// the cached one. In the second call the matching pair stands after the fragment shader, so
// comparing with the first entry alone would not find it.
TEST(ShaderLink, TwoShadersOfSameTypeAreRefused)
{
    SETUP_GL_AND_BLOCKS();
    GLuint vert = compileQuietly({"glVert"});
    GLuint other = compileQuietly({"glVertOther"});
    expectLinkRefused({vert, other}, "GlShaderMgr::check_ok_to_link: Cannot link with two shaders of the same type!\n");
    GLuint frag = compileQuietly({"glFragMain", "glTint", "glShade"});
    expectLinkRefused({frag, vert, other}, "GlShaderMgr::check_ok_to_link: Cannot link with two shaders of the same type!\n");
}

TEST(ShaderLink, ZeroOrUncompiledShaderIsNotValid)
{
    SETUP_GL_AND_BLOCKS();
    GLuint vert = compileQuietly({"glVert"});
    GLuint frag = compileQuietly({"glFragMain", "glTint", "glShade"});
    // A real shader object whose compile status is still false, so its name is nonzero and the
    // refusal has to come from the status and not from a test for 0.
    GLuint uncompiled = glCreateShader(GL_FRAGMENT_SHADER);
    expectLinkRefused({vert, 0}, notValid);
    expectLinkRefused({0, frag}, notValid);
    expectLinkRefused({vert, uncompiled}, notValid);
    // The counterpart to the refusals: the same vert and frag pass together. The temporary vector
    // lives until the end of the full expression, so the pointer stays valid during the call.
    EXPECT_TRUE(GlShaderMgr::check_ok_to_link(2, std::vector<GLuint>{vert, frag}.data()));
    EXPECT_TRUE(takeGlErrors().empty());
}

// glFragUnresolved declares shade() without a body, which is legal for a compile and fails only
// when linking. The header and the final newline are cut off, and the driver's text in between
// must mention the function.
TEST(ShaderLink, LinkFailurePrintsDriverLog)
{
    SETUP_GL_AND_BLOCKS();
    GLuint vert = compileQuietly({"glVert"});
    GLuint frag = compileQuietly({"glFragUnresolved"});
    const size_t programsBefore = GlShaderMgr::Programs().size();
    GLuint shaders[] = {vert, frag};
    GLuint program = 1;
    std::string err = captureStderr([&] { program = GlShaderMgr::LinkProgram(2, shaders); });
    EXPECT_EQ(program, 0u);
    const std::string header = "GlShaderMgr linking: Shader program link failed!\n";
    ASSERT_GT(err.size(), header.size() + 1) << err;
    EXPECT_EQ(err.substr(0, header.size()), header);
    EXPECT_EQ(err.back(), '\n');
    std::string log = err.substr(header.size(), err.size() - header.size() - 1);
    EXPECT_NE(log.find("shade"), std::string::npos) << log;
    EXPECT_EQ(GlShaderMgr::Programs().size(), programsBefore);
    EXPECT_TRUE(takeGlErrors().empty());
}

TEST(ShaderLink, LinkedProgramIsListedKeepsShadersAndDraws)
{
    SETUP_GL_AND_BLOCKS();
    GLuint vert = compileQuietly({"glVert"});
    GLuint frag = compileQuietly({"glFragMain", "glTint", "glShade"});
    // Gives a known current program, so that the query after the link shows whether LinkProgram
    // changed it.
    glUseProgram(0);
    const size_t programsBefore = GlShaderMgr::Programs().size();
    GLuint shaders[] = {vert, frag};
    GLuint program = 0;
    std::string err = captureStderr([&] { program = GlShaderMgr::LinkProgram(2, shaders); });
    EXPECT_EQ(err, "");
    ASSERT_NE(program, 0u);
    ASSERT_EQ(GlShaderMgr::Programs().size(), programsBefore + 1);
    EXPECT_EQ(GlShaderMgr::Programs().back(), program);

    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0) << "the new program was made current";
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    // Room for four names though two are expected, so an extra attached shader would show in the
    // count.
    GLuint attached[4] = {0, 0, 0, 0};
    GLsizei attachedCount = 0;
    glGetAttachedShaders(program, 4, &attachedCount, attached);
    ASSERT_EQ(attachedCount, 2);
    EXPECT_EQ(attached[0], vert);
    EXPECT_EQ(attached[1], frag);
    ASSERT_TRUE(takeGlErrors().empty());

    // A triangle over the whole framebuffer shows the colour of the third block: (0.25, 0.5, 0.75).
    TestFramebuffer fb(8, 8);
    // The corners (-1,-1), (3,-1) and (-1,3) put the long edge on x + y = 2, which just touches
    // the corner (1,1) of clip space, so one triangle covers all 8 by 8 pixels.
    const float corners[] = {-1.f, -1.f, 0.f, 3.f, -1.f, 0.f, -1.f, 3.f, 0.f};
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    // A core profile has no default vertex array, so the attribute setup and the draw would raise
    // GL errors without one bound.
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);
    // Clears alpha to 0 as well: a pixel the triangle missed would then be off by 255 in alpha and
    // fail.
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ASSERT_TRUE(takeGlErrors().empty());
    std::vector<unsigned char> pixels = fb.ReadRgba();
    ASSERT_TRUE(takeGlErrors().empty());
    // The shader's colour times 255: 0.25 gives 63.75, 0.5 gives 127.5 and 0.75 gives 191.25, with
    // alpha 1 giving 255.
    const int expected[4] = {64, 128, 191, 255}; // tolerance: 1 per channel, for rounding
    int worst = 0;
    for (size_t i = 0; i < pixels.size(); ++i) worst = std::max(worst, std::abs(pixels[i] - expected[i % 4]));
    EXPECT_LE(worst, 1);
    // Unbinds the program so that a later reload can delete it at once; a program still in use is
    // merely flagged and glIsProgram stays true for it.
    glUseProgram(0);
    glBindVertexArray(0);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

// glGeom passes on gl_Position alone and the fragment shader reads no inputs, so the three stages
// fit together without any matching variables.
TEST(ShaderLink, ThreeStagesLink)
{
    SETUP_GL_AND_BLOCKS();
    GLuint shaders[] = {compileQuietly({"glVert"}), compileQuietly({"glGeom"}),
                        compileQuietly({"glFragMain", "glTint", "glShade"})};
    GLuint program = 0;
    std::string err = captureStderr([&] { program = GlShaderMgr::LinkProgram(3, shaders); });
    EXPECT_EQ(err, "");
    EXPECT_NE(program, 0u);
    EXPECT_EQ(GlShaderMgr::Programs().back(), program);
    EXPECT_TRUE(takeGlErrors().empty());
}

// Reading the files again: the registry and program list are set aside, the same names read
// afresh, and only one of the two sets of objects survives.
struct Built {
    GLuint vert = 0, frag = 0, program = 0;
};

// Within one registry the vertex shader comes from the cache, while the fragment shader and the
// program are new on each call. After BeginReload and a fresh read all three are new.
Built buildQuietly()
{
    Built b;
    b.vert = compileQuietly({"glVert"});
    b.frag = compileQuietly({"glFragMain", "glTint", "glShade"});
    const GLuint shaders[] = {b.vert, b.frag};
    EXPECT_EQ(captureStderr([&] { b.program = GlShaderMgr::LinkProgram(2, shaders); }), "");
    EXPECT_NE(b.program, 0u);
    return b;
}

bool exists(const Built& b) { return glIsShader(b.vert) && glIsShader(b.frag) && glIsProgram(b.program); }
// Deleted, or flagged for deletion while a program outside the registry (a failed link of an
// earlier test) still holds it.
bool deleted(GLuint shader)
{
    GLint flagged = GL_FALSE;
    // The glIsShader test must come first: glGetShaderiv on a deleted name raises a GL error,
    // which the final takeGlErrors check of the test would report.
    if (glIsShader(shader)) glGetShaderiv(shader, GL_DELETE_STATUS, &flagged);
    return !glIsShader(shader) || flagged == GL_TRUE;
}
bool gone(const Built& b) { return deleted(b.vert) && deleted(b.frag) && !glIsProgram(b.program); }

// Reads the same text from a new file and expects silence, which holds only after BeginReload has
// emptied the registry. blockFileName keeps the name from the first read.
void readAgain()
{
    TempDir dir;
    const std::string file = dir.Write("compile_blocks.glsl", blockFile);
    bool read = false;
    EXPECT_EQ(captureStderr([&] { read = GlShaderMgr::LoadShaderSource(file.c_str()); }), "");
    EXPECT_TRUE(read);
}

// Fills the emptied registry with a second set of the same names, then aborts: the new objects
// must go, and the old records, cached shader and program list must be back unchanged.
TEST(ShaderReload, AbortPutsTheRegistryBackAndDeletesWhatWasNew)
{
    SETUP_GL_AND_BLOCKS();
    const Built old = buildQuietly();
    const size_t recordsBefore = GlShaderMgr::Registry().size();
    const std::vector<GLuint> programsBefore = GlShaderMgr::Programs();

    GlShaderMgr::BeginReload();
    EXPECT_TRUE(GlShaderMgr::Registry().empty());
    EXPECT_TRUE(GlShaderMgr::Programs().empty());
    EXPECT_EQ(GlShaderMgr::FindShdrInfo("glVert"), -1);
    readAgain();  // the same names again, and no duplicated-name message
    const Built fresh = buildQuietly();
    EXPECT_NE(fresh.vert, old.vert) << "the single-block shader came from the old cache";
    // A failed compile during a reload leaves no object behind.
    GLuint marker = glCreateShader(GL_VERTEX_SHADER);
    captureStderr([] { EXPECT_EQ(compile({"glFragBroken"}), 0u); });
    EXPECT_FALSE(glIsShader(marker + 1));
    glDeleteShader(marker);
    GlShaderMgr::AbortReload();

    EXPECT_TRUE(gone(fresh));
    EXPECT_TRUE(exists(old));
    EXPECT_EQ(GlShaderMgr::Registry().size(), recordsBefore);
    EXPECT_EQ(record("glVert").shader, old.vert);
    EXPECT_EQ(GlShaderMgr::Programs(), programsBefore);
    EXPECT_TRUE(takeGlErrors().empty());
}

// The opposite ending: the old objects go and glVert's record holds the new shader. The program
// list is exactly the one fresh program, so programs listed by earlier tests have left it too.
TEST(ShaderReload, CommitKeepsTheNewAndDeletesTheOld)
{
    SETUP_GL_AND_BLOCKS();
    const Built old = buildQuietly();

    GlShaderMgr::BeginReload();
    readAgain();
    const Built fresh = buildQuietly();
    GlShaderMgr::CommitReload();

    EXPECT_TRUE(gone(old));
    EXPECT_TRUE(exists(fresh));
    EXPECT_EQ(record("glVert").shader, fresh.vert);
    EXPECT_EQ(GlShaderMgr::Programs(), std::vector<GLuint>{fresh.program});
    EXPECT_TRUE(takeGlErrors().empty());
}

} // namespace
