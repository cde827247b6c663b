// The GL-side helpers of the geometry tests: spies, read-back, captured triangles, a program.
#include "tests/geometry/GlProbe.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// The replacement functions have plain C signatures with no room for a user argument, so they
// reach the live spy object through this pointer. It is set for the lifetime of a GlCallSpy and
// null outside it.
GlCallSpy* spy = nullptr;

// The entry points found when the spy was installed. The replacements forward to them and the
// destructor puts them back. A second spy created while one is alive would store the replacements
// here, and each forwarded call would then call itself without end.
PFNGLGENVERTEXARRAYSPROC realGenVertexArrays;
PFNGLGENBUFFERSPROC realGenBuffers;
PFNGLBUFFERDATAPROC realBufferData;
PFNGLMAPBUFFERPROC realMapBuffer;
PFNGLUNMAPBUFFERPROC realUnmapBuffer;
PFNGLDELETEVERTEXARRAYSPROC realDeleteVertexArrays;
PFNGLDELETEBUFFERSPROC realDeleteBuffers;

void GLAPIENTRY spyGenVertexArrays(GLsizei n, GLuint* names)
{
    ++spy->counts.genVertexArrays;
    realGenVertexArrays(n, names);
}
void GLAPIENTRY spyGenBuffers(GLsizei n, GLuint* names)
{
    ++spy->counts.genBuffers;
    realGenBuffers(n, names);
}
void GLAPIENTRY spyBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage)
{
    ++spy->counts.bufferData;
    realBufferData(target, size, data, usage);
}
void* GLAPIENTRY spyMapBuffer(GLenum target, GLenum access)
{
    ++spy->counts.mapBuffer;
    // Counted, but not passed to the driver: the buffer stays unmapped and no GL error is raised.
    // The default target 0 is no buffer target, so an untouched spy forwards the calls.
    if (target == spy->failMapTarget) return nullptr;
    return realMapBuffer(target, access);
}
GLboolean GLAPIENTRY spyUnmapBuffer(GLenum target)
{
    ++spy->counts.unmapBuffer;
    // The real unmap comes first, so the buffer really is unmapped even when the caller is told
    // that its contents were lost.
    const GLboolean kept = realUnmapBuffer(target);
    return spy->unmapLosesStore ? GL_FALSE : kept;
}
void GLAPIENTRY spyDeleteVertexArrays(GLsizei n, const GLuint* names)
{
    ++spy->counts.deleteVertexArrays;
    realDeleteVertexArrays(n, names);
}
void GLAPIENTRY spyDeleteBuffers(GLsizei n, const GLuint* names)
{
    ++spy->counts.deleteBuffers;
    realDeleteBuffers(n, names);
}
}  // namespace

// GLEW's gl... names are macros for these __glew... pointers, so swapping the pointers redirects
// the code under test without changing it. GLEW must be initialised beforehand, or null pointers
// would be saved and forwarded to.
GlCallSpy::GlCallSpy()
{
    spy = this;
    realGenVertexArrays = __glewGenVertexArrays;
    realGenBuffers = __glewGenBuffers;
    realBufferData = __glewBufferData;
    realMapBuffer = __glewMapBuffer;
    realUnmapBuffer = __glewUnmapBuffer;
    realDeleteVertexArrays = __glewDeleteVertexArrays;
    realDeleteBuffers = __glewDeleteBuffers;
    __glewGenVertexArrays = spyGenVertexArrays;
    __glewGenBuffers = spyGenBuffers;
    __glewBufferData = spyBufferData;
    __glewMapBuffer = spyMapBuffer;
    __glewUnmapBuffer = spyUnmapBuffer;
    __glewDeleteVertexArrays = spyDeleteVertexArrays;
    __glewDeleteBuffers = spyDeleteBuffers;
}

GlCallSpy::~GlCallSpy()
{
    __glewGenVertexArrays = realGenVertexArrays;
    __glewGenBuffers = realGenBuffers;
    __glewBufferData = realBufferData;
    __glewMapBuffer = realMapBuffer;
    __glewUnmapBuffer = realUnmapBuffer;
    __glewDeleteVertexArrays = realDeleteVertexArrays;
    __glewDeleteBuffers = realDeleteBuffers;
    spy = nullptr;
}

GLint bufferParameter(GLuint buffer, GLenum pname)
{
    // Stays -1 if the query fails, which no real size, usage or mapped flag equals.
    GLint value = -1;
    // The copy-read binding point is used because binding here disturbs neither GL_ARRAY_BUFFER
    // nor the index buffer recorded in the bound vertex array.
    glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    glGetBufferParameteriv(GL_COPY_READ_BUFFER, pname, &value);
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return value;
}

GLint bufferSize(GLuint buffer) { return bufferParameter(buffer, GL_BUFFER_SIZE); }

std::vector<unsigned char> bufferBytes(GLuint buffer)
{
    // The size is asked for before binding, since bufferParameter leaves the copy-read point at 0.
    std::vector<unsigned char> bytes(static_cast<size_t>(bufferSize(buffer)));
    glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, static_cast<GLsizeiptr>(bytes.size()), bytes.data());
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return bytes;
}

namespace {
GLuint compile(GLenum type, const char* source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // A compile error is reported without stopping: the shader is still returned, the link then
    // fails too, and buildProgram returns 0.
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        ADD_FAILURE() << "shader does not compile: " << log;
    }
    return shader;
}
}  // namespace

GLuint buildProgram(const char* vertexSource, const char* fragmentSource,
                    const char* captureVarying)
{
    const GLuint program = glCreateProgram();
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    glAttachShader(program, vs);
    GLuint fs = 0;
    if (fragmentSource) {
        fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
        glAttachShader(program, fs);
    }
    // The captured outputs are fixed at link time, so they must be named before glLinkProgram.
    if (captureVarying)
        glTransformFeedbackVaryings(program, 1, &captureVarying, GL_INTERLEAVED_ATTRIBS);
    glLinkProgram(program);
    // A shader still attached is just marked for deletion here and goes away with the program.
    glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        ADD_FAILURE() << "program does not link: " << log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

TriangleCapture::TriangleCapture(size_t maxTriangles) : capacity(maxTriangles)
{
    program = buildProgram("#version 330 core\n"
                           "layout(location = 0) in vec3 position;\n"
                           "out vec3 captured;\n"
                           "void main() { captured = position; gl_Position = vec4(position, 1.0); }\n",
                           nullptr, "captured");
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, buffer);
    // Three corners of three 4-byte floats per triangle: 1024 triangles need 1024 * 3 * 12 = 36864
    // bytes.
    glBufferData(GL_TRANSFORM_FEEDBACK_BUFFER, static_cast<GLsizeiptr>(capacity * 3 * 12), nullptr,
                 GL_STREAM_READ);
    glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, 0);
    glGenQueries(1, &query);
}

TriangleCapture::~TriangleCapture()
{
    glDeleteQueries(1, &query);
    glDeleteBuffers(1, &buffer);
    glDeleteProgram(program);
}

std::vector<std::array<float, 3>> TriangleCapture::Capture(const std::function<void()>& draw)
{
    glUseProgram(program);
    // Nothing is rasterized, so the program needs no fragment shader and the framebuffer stays
    // untouched.
    glEnable(GL_RASTERIZER_DISCARD);
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, buffer);
    glBeginQuery(GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN, query);
    // The draw function must draw triangles, strips or fans, as other primitives are an error in
    // this mode. Strips and fans are recorded as separate triangles. It must also leave the
    // current program alone.
    glBeginTransformFeedback(GL_TRIANGLES);
    draw();
    glEndTransformFeedback();
    glEndQuery(GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN);
    glDisable(GL_RASTERIZER_DISCARD);
    glUseProgram(0);

    GLuint triangles = 0;
    // Waits for the result. The query counts the triangles that fitted into the buffer, so the
    // read below stays within its capacity; triangles beyond it are dropped.
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &triangles);
    std::vector<std::array<float, 3>> corners(size_t(triangles) * 3);
    if (!corners.empty()) {
        // glBindBufferBase also set the general transform feedback binding, which is the one read
        // here.
        glGetBufferSubData(GL_TRANSFORM_FEEDBACK_BUFFER, 0,
                           static_cast<GLsizeiptr>(corners.size() * sizeof corners[0]),
                           corners.data());
    }
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    return corners;
}
