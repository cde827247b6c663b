// Registration of programs with the lighting module and the layout of the shared buffer.
#include "tests/lighting/UboFixture.h"

#include "lighting/phLightingRecords.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Compared whole against the captured stderr, newline included, so one more word of output from
// the call also fails the test.
const std::string missingBlockMessage = "phRegisterShaderProgram: Required uniform block is missing!\n";
const std::string layoutMessage = "LumaKit: Likely error in layout with shaders.\n";

// The zero start value is what comes back if the query fails, since GL leaves the output alone on
// an error; the tests catch such a failure through takeGlErrors.
GLint intParam(GLenum name)
{
    GLint v = 0;
    glGetIntegerv(name, &v);
    return v;
}

// Reads the state of one indexed binding point. For uniform buffers the index is the same number
// that a program's block binding refers to.
GLint indexedParam(GLenum name, GLuint index)
{
    GLint v = 0;
    glGetIntegeri_v(name, index, &v);
    return v;
}

// Returns -1 when the program has no such block: the index is then GL_INVALID_INDEX, the query
// raises a GL error and v keeps its start value, which no real binding equals.
GLint blockBinding(GLuint program, const char* block)
{
    GLint v = -1;
    glGetActiveUniformBlockiv(program, glGetUniformBlockIndex(program, block), GL_UNIFORM_BLOCK_BINDING, &v);
    return v;
}

// Reads the value stored in the program itself, so the program need not be current and the current
// one is not disturbed.
GLint applyTexture(GLuint program)
{
    GLint v = -1;
    glGetUniformiv(program, glGetUniformLocation(program, "applyTexture"), &v);
    return v;
}

// glUniform1i writes to the current program, hence the switch. Afterwards no program is current,
// so a test that needs one must call glUseProgram after this helper.
void setApplyTexture(GLuint program, int value)
{
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "applyTexture"), value);
    glUseProgram(0);
}

// Compares the scalars first, then both offset tables entry by entry. The buffer name counts too,
// so equal offsets in a different buffer are still a difference. A field added to phUboLayout goes
// unnoticed by these tests until it is compared here.
bool sameLayout(const phUboLayout& a, const phUboLayout& b)
{
    bool same = a.setupDone == b.setupDone && a.buffer == b.buffer && a.globalSize == b.globalSize &&
                a.lightSize == b.lightSize && a.lightOffset == b.lightOffset && a.stride == b.stride;
    for (int k = 0; k < phGlobalMemberCount; ++k) same = same && a.globalOffsets[k] == b.globalOffsets[k];
    for (int k = 0; k < phLightMemberCount; ++k) same = same && a.lightOffsets[k] == b.lightOffsets[k];
    return same;
}

using Registration = UboFixture;

// Checks a first registration from both sides: the offsets and sizes recorded in phUbo::layout,
// then what GL itself reports for the buffer, its two bound ranges and the program's block
// bindings.
TEST_F(Registration, FirstProgramSetsUpTheSharedBufferFromItsLayout)
{
    const GLuint program = Program();
    ASSERT_NE(program, 0u);
    bool ok = false;
    EXPECT_EQ(captureStderr([&] { ok = phRegisterShaderProgram(program); }), "");
    EXPECT_TRUE(ok);
    EXPECT_TRUE(takeGlErrors().empty());

    const phUboLayout& L = phUbo::layout;
    ASSERT_TRUE(L.setupDone);
    ASSERT_TRUE(glIsBuffer(L.buffer));
    for (int k = 0; k < phGlobalMemberCount; ++k) EXPECT_EQ(L.globalOffsets[k], std140GlobalOffsets[k]) << "global member " << k;
    for (int k = 0; k < phLightMemberCount; ++k) EXPECT_EQ(L.lightOffsets[k], std140LightOffset(k)) << "light name " << k;
    EXPECT_EQ(L.stride, std140Stride);
    EXPECT_EQ(L.lightSize, phMaxLights * std140Stride);
    // Only a lower bound, because GL lets the driver choose the size it reports for a block,
    // padding included.
    EXPECT_GE(L.globalSize, 40);
    // The expected offset is worked out from the alignment this driver reports, so the test holds
    // on different hardware. With a global size of 48 and an alignment of 256, the lights start at
    // byte 256.
    EXPECT_EQ(L.lightOffset, phLightRegionOffset(L.globalSize, intParam(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT)));

    // One store for both regions, bound to points 0 and 1.
    EXPECT_EQ(intParam(GL_UNIFORM_BUFFER_BINDING), static_cast<GLint>(L.buffer));
    GLint size = 0;
    // This asks about whichever buffer is bound to the target, so it relies on the binding
    // confirmed just above. The size expected includes any gap between the global region and the
    // lights.
    glGetBufferParameteriv(GL_UNIFORM_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size, L.lightOffset + L.lightSize);
    EXPECT_EQ(indexedParam(GL_UNIFORM_BUFFER_BINDING, 0), static_cast<GLint>(L.buffer));
    EXPECT_EQ(indexedParam(GL_UNIFORM_BUFFER_START, 0), 0);
    EXPECT_EQ(indexedParam(GL_UNIFORM_BUFFER_SIZE, 0), L.globalSize);
    EXPECT_EQ(indexedParam(GL_UNIFORM_BUFFER_BINDING, 1), static_cast<GLint>(L.buffer));
    EXPECT_EQ(indexedParam(GL_UNIFORM_BUFFER_START, 1), L.lightOffset);
    EXPECT_EQ(indexedParam(GL_UNIFORM_BUFFER_SIZE, 1), L.lightSize);

    EXPECT_EQ(blockBinding(program, "phGlobal"), 0);
    EXPECT_EQ(blockBinding(program, "phLightArray"), 1);
    EXPECT_TRUE(takeGlErrors().empty());
}

// A program with just one of the two blocks must be refused before anything is changed: not its
// block binding, not its uniform, not the current program and not the shared layout.
TEST_F(Registration, ProgramMissingABlockIsLeftUntouched)
{
    struct Case {
        const char* name;
        bool hasGlobal, hasLights;
        const char* presentBlock;
    };
    const Case cases[] = {
        {"only phGlobal", true, false, "phGlobal"},
        {"only phLightArray", false, true, "phLightArray"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockShape shape;
        shape.hasGlobal = c.hasGlobal;
        shape.hasLights = c.hasLights;
        const GLuint program = Program(shape);
        ASSERT_NE(program, 0u);
        // Marks that a registration would overwrite.
        glUniformBlockBinding(program, glGetUniformBlockIndex(program, c.presentBlock), 5);
        // A registration would reset this to 0. The helper also leaves program 0 current, which
        // the GL_CURRENT_PROGRAM check below depends on.
        setApplyTexture(program, 1);
        // Drops errors left over from the preparation, so that the check after the call sees only
        // those raised by the registration.
        takeGlErrors();

        // Starts as the opposite of the expected result, so the false below must come from the
        // call.
        bool ok = true;
        EXPECT_EQ(captureStderr([&] { ok = phRegisterShaderProgram(program); }), missingBlockMessage);
        EXPECT_FALSE(ok);
        EXPECT_EQ(intParam(GL_CURRENT_PROGRAM), 0);
        EXPECT_EQ(blockBinding(program, c.presentBlock), 5);
        EXPECT_EQ(applyTexture(program), 1);
        EXPECT_FALSE(phUbo::layout.setupDone);
        EXPECT_EQ(phUbo::layout.buffer, 0u);
        EXPECT_TRUE(takeGlErrors().empty());
    }
    // A complete program still gets the set-up afterwards.
    RegisteredProgram();
    EXPECT_TRUE(phUbo::Ready());
}

TEST_F(Registration, LaterProgramsShareTheBufferAndReadTheSameValues)
{
    const GLuint first = RegisteredProgram();
    // A copy, not a reference: it has to keep the values from before the second registration.
    const phUboLayout before = phUbo::layout;
    const GLuint second = Program();
    ASSERT_NE(second, 0u);
    setApplyTexture(first, 1);
    setApplyTexture(second, 1);
    // Makes the first program current, so that finding the second one current later proves that
    // the registration switched to it.
    glUseProgram(first);
    takeGlErrors();

    bool ok = false;
    EXPECT_EQ(captureStderr([&] { ok = phRegisterShaderProgram(second); }), "");
    EXPECT_TRUE(ok);
    EXPECT_TRUE(takeGlErrors().empty());
    EXPECT_TRUE(sameLayout(before, phUbo::layout)) << "the layout was set up again";
    EXPECT_EQ(indexedParam(GL_UNIFORM_BUFFER_BINDING, 0), static_cast<GLint>(before.buffer));
    EXPECT_EQ(indexedParam(GL_UNIFORM_BUFFER_BINDING, 1), static_cast<GLint>(before.buffer));

    // The program registered last is current, with "applyTexture" reset; the first is not touched.
    EXPECT_EQ(intParam(GL_CURRENT_PROGRAM), static_cast<GLint>(second));
    EXPECT_EQ(applyTexture(second), 0);
    EXPECT_EQ(applyTexture(first), 1);
    EXPECT_EQ(blockBinding(second, "phGlobal"), 0);
    EXPECT_EQ(blockBinding(second, "phLightArray"), 1);

    // The second program draws with the values loaded for everybody.
    phGlobalData global;
    global.GlobalAmbientColor = Vec3(0.25, 0.0, 0.0);
    global.NumLights = 3;
    global.EnableSpecular = true;
    global.LoadIntoUbo();
    phLightData light;
    light.IsEnabled = true;
    light.DiffuseColor = Vec3(0.0, 0.5, 0.0);
    // Uses the third slot, two strides into the light region, rather than the first, where a wrong
    // stride would not show.
    light.LoadIntoUbo(2);
    ASSERT_TRUE(takeGlErrors().empty());

    TestFramebuffer fb(4, 4);
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    // A core profile context refuses to draw without a vertex array object. This one stays empty,
    // as the draw takes no vertex data from buffers.
    glBindVertexArray(vao);
    // Clears to zero in all four channels, so a pixel the triangle misses fails the comparison.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    const Bytes pixels = fb.ReadRgba();
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    ASSERT_TRUE(takeGlErrors().empty());

    // Expected 0.25, 0.5, 1, 1 in 8 bits; tolerance 1 for rounding, at every pixel.
    const int expected[4] = {64, 128, 255, 255};
    int worst = 0;
    // Pixels are four bytes each, so i % 4 selects the channel. For example 0.25 * 255 = 63.75 is
    // stored as 64, and 0.5 * 255 = 127.5 may become 127 or 128.
    for (size_t i = 0; i < pixels.size(); ++i) worst = std::max(worst, std::abs(pixels[i] - expected[i % 4]));
    EXPECT_LE(worst, 1) << "first pixel " << int(pixels[0]) << " " << int(pixels[1]) << " " << int(pixels[2])
                        << " " << int(pixels[3]);
}

// The layout check belongs to the set-up alone: the first registration prints the message and
// returns false, while later ones succeed silently, even for a sound program whose light block
// differs from the stored layout.
TEST_F(Registration, BadLightBlockIsReportedOnceByTheSetUp)
{
    struct Case {
        const char* name;
        int lightCount;
        bool extraMember;
        int lightSize;
    };
    const Case cases[] = {
        {"7 lights", 7, false, 7 * std140Stride},
        {"8 lights and an extra member", 8, true, 8 * std140Stride + 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a registration that counts as the first, so the buffer and the records
        // left by the previous case are cleared.
        phReleaseBuffers();
        resetLoadedRecordsState();
        BlockShape shape;
        shape.lightCount = c.lightCount;
        shape.extraLightMember = c.extraMember;
        const GLuint program = Program(shape);
        ASSERT_NE(program, 0u);

        bool first = true, again = false, other = false;
        // One capture spans all three registrations, so comparing it with a single message proves
        // that the second and third print nothing.
        const std::string err = captureStderr([&] {
            first = phRegisterShaderProgram(program);
            again = phRegisterShaderProgram(program);
            other = phRegisterShaderProgram(Program());
        });
        EXPECT_EQ(err, layoutMessage);
        EXPECT_FALSE(first);
        EXPECT_TRUE(again);
        EXPECT_TRUE(other);
        EXPECT_TRUE(takeGlErrors().empty());

        // The buffer and the layout stay as queried from the bad program.
        EXPECT_TRUE(phUbo::Ready());
        EXPECT_EQ(phUbo::layout.stride, std140Stride);
        EXPECT_EQ(phUbo::layout.lightSize, c.lightSize);
    }
}

// After a set-up from a bad light block, rebuilt programs are held to the check itself rather
// than to the bad layout; two that agree lay the same buffer out afresh, as a first
// registration of theirs would have.
TEST_F(Registration, AFailedLayoutIsMendedByProgramsThatAgree)
{
    BlockShape sevenLights;
    sevenLights.lightCount = 7;
    BlockShape extraMember;
    extraMember.extraLightMember = true;
    const GLuint bad = Program(sevenLights), otherBad = Program(extraMember);
    const GLuint good = Program(), alsoGood = Program();
    ASSERT_TRUE(bad && otherBad && good && alsoGood);

    // The layout a sound start would have had, for comparison.
    ASSERT_TRUE(phRegisterShaderProgram(good));
    const phUboLayout sound = phUbo::layout;
    EXPECT_FALSE(phLayoutNeedsMending());
    // Undoes the sound set-up by hand, so that the bad program's registration is again a first one
    // and lays out the buffer.
    glDeleteBuffers(1, &phUbo::layout.buffer);
    phUbo::layout = phUboLayout{};

    EXPECT_EQ(captureStderr([&] { EXPECT_FALSE(phRegisterShaderProgram(bad)); }), layoutMessage);
    EXPECT_TRUE(phLayoutNeedsMending());
    // Kept because mending must reuse this same buffer object instead of creating another.
    const GLuint buffer = phUbo::layout.buffer;

    bool goodFits = false, badFits = true, same = false, differ = true, relaid = true;
    // Exactly two messages are expected, one from registering otherBad and one from trying to lay
    // the buffer out from it. The two good programs pass silently although the stored layout still
    // has room for seven lights only.
    EXPECT_EQ(captureStderr([&] {
                  goodFits = phRegisterRebuiltProgram(good) && phRegisterRebuiltProgram(alsoGood);
                  badFits = phRegisterRebuiltProgram(otherBad);
                  same = phSameProgramLayout(good, alsoGood);
                  differ = !phSameProgramLayout(good, otherBad);
                  relaid = phRelayOutBuffer(otherBad);
              }),
              layoutMessage + layoutMessage);
    EXPECT_TRUE(goodFits);
    EXPECT_FALSE(badFits);
    EXPECT_TRUE(same);
    EXPECT_TRUE(differ);
    EXPECT_FALSE(relaid) << "a layout that fails the check lays nothing out";
    // Still the seven-light size from the first bad program, so the refused attempt changed
    // nothing.
    EXPECT_EQ(phUbo::layout.lightSize, 7 * std140Stride);

    EXPECT_EQ(captureStderr([&] { EXPECT_TRUE(phRelayOutBuffer(good)); }), "");
    EXPECT_TRUE(takeGlErrors().empty());
    EXPECT_FALSE(phLayoutNeedsMending());
    phUboLayout expected = sound;
    // The sound layout was made with a buffer that has since been deleted. Everything else must
    // match it, but the name must be that of the surviving buffer.
    expected.buffer = buffer;
    EXPECT_TRUE(sameLayout(phUbo::layout, expected));
    GLint size = 0;
    glBindBuffer(GL_UNIFORM_BUFFER, buffer);
    glGetBufferParameteriv(GL_UNIFORM_BUFFER, GL_BUFFER_SIZE, &size);
    // The store itself must have been reallocated for eight lights; updating the recorded layout
    // alone would leave it one stride short.
    EXPECT_EQ(size, sound.lightOffset + sound.lightSize);
    EXPECT_EQ(indexedParam(GL_UNIFORM_BUFFER_BINDING, 1), static_cast<GLint>(buffer));
    EXPECT_EQ(indexedParam(GL_UNIFORM_BUFFER_START, 1), sound.lightOffset);
    EXPECT_EQ(indexedParam(GL_UNIFORM_BUFFER_SIZE, 1), sound.lightSize);

    // From now on rebuilt programs are held to the mended layout.
    EXPECT_EQ(captureStderr([&] { EXPECT_FALSE(phRegisterRebuiltProgram(otherBad)); }), layoutMessage);
    EXPECT_EQ(captureStderr([&] { EXPECT_TRUE(phRegisterRebuiltProgram(alsoGood)); }), "");
}

// A program that did not build (0) was reported by its compiler or linker: nothing more.
TEST_F(Registration, ARebuiltProgramThatDidNotBuildIsPassedOverSilently)
{
    RegisteredProgram();
    bool ok = true;
    EXPECT_EQ(captureStderr([&] { ok = phRegisterRebuiltProgram(0); }), "");
    EXPECT_FALSE(ok);
    EXPECT_TRUE(takeGlErrors().empty());
}

// Rounds up to a multiple of the alignment and leaves exact multiples alone: with 256, a size of
// 256 stays 256 while 257 goes to 512. An alignment of 1 or 0 returns the size unchanged.
TEST(LightRegionOffset, RoundsTheGlobalSizeUpToTheAlignment)
{
    struct Case {
        int alignment, globalSize, offset;
    };
    const Case cases[] = {
        {256, 48, 256}, {256, 256, 256}, {256, 257, 512}, {256, 1, 256},
        {16, 40, 48},   {16, 48, 48},    {1, 40, 40},
        {0, 40, 40},  // no alignment reported: treated as 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(phLightRegionOffset(c.globalSize, c.alignment), c.offset)
            << "alignment " << c.alignment << ", global size " << c.globalSize;
}

}  // namespace
