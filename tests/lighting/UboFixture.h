// The lighting tests' fixture: a GL context and a lighting module with no layout yet.
#pragma once

#include "lighting/LumaKit.h"
#include "resets/ResetRegistry.h"
#include "tests/lighting/TestPrograms.h"
#include "tests/support/GlTestContext.h"

#include <cstdint>
#include <cstring>
#include <vector>

using Bytes = std::vector<unsigned char>;

// A GL context and a lighting module with no layout yet, in every test (its buffers deleted,
// then every registered piece reset), so that the whole binary passes when run in one process
// too. Programs made with Program() are deleted after.
class UboFixture : public testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_GL_CONTEXT();
        phReleaseBuffers();
        resetAllState();
        glUseProgram(0);
        takeGlErrors();
    }

    void TearDown() override
    {
        if (!acquireGlContext()) return;
        glUseProgram(0);
        for (GLuint p : programs) glDeleteProgram(p);
        phReleaseBuffers();
        resetAllState();
    }

    GLuint Program(const BlockShape& shape = {})
    {
        const GLuint p = buildTestProgram(shape);
        if (p != 0) programs.push_back(p);
        return p;
    }

    // Builds a program of the expected shape and registers it; the first one sets up the buffer.
    GLuint RegisteredProgram()
    {
        const GLuint p = Program();
        EXPECT_NE(p, 0u);
        EXPECT_TRUE(phRegisterShaderProgram(p));
        EXPECT_TRUE(takeGlErrors().empty());
        return p;
    }

    // The whole contents of a buffer, the shared one by default.
    static Bytes ReadBuffer(GLuint buffer = phUbo::layout.buffer)
    {
        GLint size = 0;
        glBindBuffer(GL_COPY_READ_BUFFER, buffer);
        glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
        Bytes bytes(static_cast<size_t>(size));
        glGetBufferSubData(GL_COPY_READ_BUFFER, 0, size, bytes.data());
        glBindBuffer(GL_COPY_READ_BUFFER, 0);
        return bytes;
    }

    // Fills a whole buffer (the shared one by default) with a recognisable pattern; returns it.
    static Bytes FillBuffer(GLuint buffer = phUbo::layout.buffer)
    {
        Bytes pattern = ReadBuffer(buffer);
        for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<unsigned char>(0xA5 ^ (i * 7));
        glBindBuffer(GL_COPY_WRITE_BUFFER, buffer);
        glBufferSubData(GL_COPY_WRITE_BUFFER, 0, static_cast<GLsizeiptr>(pattern.size()), pattern.data());
        glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
        return pattern;
    }

    std::vector<GLuint> programs;
};

inline std::uint32_t wordAt(const Bytes& b, int offset)
{
    std::uint32_t w = 0;
    std::memcpy(&w, b.data() + offset, 4);
    return w;
}

inline float floatAt(const Bytes& b, int offset)
{
    float f = 0;
    std::memcpy(&f, b.data() + offset, 4);
    return f;
}

inline std::uint32_t bitsOf(float f)
{
    std::uint32_t w = 0;
    std::memcpy(&w, &f, 4);
    return w;
}

// Offsets that a std140 declaration in the member order gives; every conforming driver
// reports these. The light members' are the member table's, then the next element's start.
constexpr int std140GlobalOffsets[phGlobalMemberCount] = {0, 12, 16, 20, 24, 28, 32, 36};
constexpr int std140Stride = phLightStd140Stride();
inline int std140LightOffset(int member)
{
    return member < phLightRecordMemberCount ? phLightMembers[member].std140Offset : std140Stride;
}
