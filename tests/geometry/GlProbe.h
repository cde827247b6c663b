// GL-side helpers of the geometry tests.
#pragma once

// GL-side helpers of the geometry tests: a spy on the buffer and vertex-array entry points,
// buffer read-back, a capture of drawn triangles, and a tiny shader program.

#include <GL/glew.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

struct GlCallCounts {
    int genVertexArrays = 0, genBuffers = 0, bufferData = 0, mapBuffer = 0, unmapBuffer = 0;
    int deleteVertexArrays = 0, deleteBuffers = 0;
    // Calls that create, size, fill or delete buffers or vertex arrays.
    int All() const
    {
        return genVertexArrays + genBuffers + bufferData + mapBuffer + unmapBuffer +
               deleteVertexArrays + deleteBuffers;
    }
};

// While alive, counts the calls made through GLEW's entry points for buffers and vertex
// arrays, and can make glMapBuffer fail for one target or glUnmapBuffer report a lost store.
// One at a time.
class GlCallSpy {
public:
    GlCallSpy();
    ~GlCallSpy();
    GlCallSpy(const GlCallSpy&) = delete;
    GlCallSpy& operator=(const GlCallSpy&) = delete;

    GlCallCounts counts;
    GLenum failMapTarget = 0;      // glMapBuffer on this target returns no pointer
    bool unmapLosesStore = false;  // glUnmapBuffer unmaps, then reports GL_FALSE
};

// Size in bytes and contents of a buffer object.
GLint bufferSize(GLuint buffer);
std::vector<unsigned char> bufferBytes(GLuint buffer);
GLint bufferParameter(GLuint buffer, GLenum pname);

// Compiles and links a program from a vertex and an optional fragment shader; with
// captureVarying, that output is recorded by transform feedback. 0 (and a test failure) on error.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource,
                    const char* captureVarying = nullptr);

// Records, by transform feedback, the position of every triangle corner drawn while a draw
// function runs (attribute location 0), in draw order.
class TriangleCapture {
public:
    explicit TriangleCapture(size_t maxTriangles);
    ~TriangleCapture();
    TriangleCapture(const TriangleCapture&) = delete;
    TriangleCapture& operator=(const TriangleCapture&) = delete;

    std::vector<std::array<float, 3>> Capture(const std::function<void()>& draw);

private:
    GLuint program = 0, buffer = 0, query = 0;
    size_t capacity;
};
