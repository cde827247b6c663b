// The lights' guide lines: spot cones and directional arrows, with a program of their own.
#include "scene/LightGuides.h"
#include "resets/ResetRegistry.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "math/Pi.h"
#include "render/VertexAttribs.h"
#include "render/ViewMatrix.h"
#include "scene/SceneLights.h"
#include "shaders/InlineProgram.h"

const Vec3 roomCentre(0.0, 2.5, 0.0);  // the middle of the 10 x 10 floor, half the wall's height

namespace {

Vec3 plus(const Vec3& a, const Vec3& b) { return Vec3(a.x + b.x, a.y + b.y, a.z + b.z); }
Vec3 times(double s, const Vec3& a) { return Vec3(s * a.x, s * a.y, s * a.z); }

Vec3 unit(Vec3 v)
{
    v.Normalize();
    return v;
}

// Two unit vectors at right angles to the unit axis a and to each other.
void across(const Vec3& a, Vec3& u, Vec3& v)
{
    const Vec3 helper = std::fabs(a.y) < 0.9 ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    u = unit(Vec3::Cross(a, helper));
    v = Vec3::Cross(a, u);
}

// The diffuse colour at full brightness, so that a dim light's lines still show; black as white.
Vec3 guideColour(const Vec3& diffuse)
{
    const double brightest = std::max(diffuse.x, std::max(diffuse.y, diffuse.z));
    if (brightest <= 0.0) return Vec3(1, 1, 1);
    return times(1.0 / brightest, diffuse);
}

struct Lines {
    std::vector<GuideVertex>& out;
    Vec3 colour;
    void add(const Vec3& from, const Vec3& to)
    {
        for (const Vec3& p : {from, to})
            out.push_back(GuideVertex{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z),
                                      static_cast<float>(colour.x), static_cast<float>(colour.y),
                                      static_cast<float>(colour.z)});
    }
};

void spotCone(Lines lines, const Vec3& apex, const Vec3& direction, float cosCutoff)
{
    const Vec3 axis = unit(direction);
    const double toFloor = axis.y < -1e-6 ? apex.y / -axis.y : 5.0;
    const double length = std::min(std::max(toFloor, 1.0), 20.0);
    const double angle = std::acos(std::min(std::max(static_cast<double>(cosCutoff), -1.0), 1.0));
    Vec3 u, v;
    across(axis, u, v);
    // The point of the cone's rim at turn t (0 to 1).
    auto rim = [&](double t) {
        const double a = 2.0 * pi * t;
        const Vec3 out = plus(times(std::cos(a), u), times(std::sin(a), v));
        return plus(apex, times(length, plus(times(std::cos(angle), axis), times(std::sin(angle), out))));
    };
    for (int k = 0; k < spotGuideGenerators; k++) lines.add(apex, rim(double(k) / spotGuideGenerators));
    for (int k = 0; k < spotGuideCircleSteps; k++)
        lines.add(rim(double(k) / spotGuideCircleSteps), rim(double(k + 1) / spotGuideCircleSteps));
}

void directionalArrow(Lines lines, const Vec3& direction)
{
    const Vec3 d = unit(direction);
    const Vec3 tail = plus(roomCentre, times(-directionalGuideLength, d));
    lines.add(tail, roomCentre);
    Vec3 u, v;
    across(d, u, v);
    const double back = 0.6, side = 0.3;  // the barbs: 0.67 long, about 27 degrees off the shaft
    for (const Vec3& s : {u, times(-1.0, u), v, times(-1.0, v)})
        lines.add(roomCentre, plus(roomCentre, plus(times(-back, d), times(side, s))));
}

const char* const vertexSource = R"(#version 330 core
in vec3 position;
in vec3 colour;
uniform mat4 viewProjection;
out vec3 lineColour;
void main()
{
    gl_Position = viewProjection * vec4(position, 1.0);
    lineColour = colour;
}
)";

const char* const fragmentSource = R"(#version 330 core
in vec3 lineColour;
out vec4 fragmentColor;
void main() { fragmentColor = vec4(lineColour, 1.0); }
)";

// The guides' GL objects, made at the first draw. failed: the program did not build (said
// once on standard error); no guides are drawn then.
struct GuideGl {
    GLuint program = 0, vertexArray = 0, buffer = 0;
    GLint viewProjectionLoc = -1;
    bool failed = false;
    std::vector<GuideVertex> uploaded;  // what the buffer holds
};
GuideGl gl;

bool makeGuideGl()
{
    if (gl.program) return true;
    if (gl.failed) return false;
    gl.program = linkInlineProgram("Light guides", vertexSource, fragmentSource,
                                   {{"position", attribPosition}, {"colour", attribEmissiveColor}});
    if (!gl.program) {
        gl.failed = true;
        return false;
    }
    gl.viewProjectionLoc = glGetUniformLocation(gl.program, "viewProjection");

    glGenVertexArrays(1, &gl.vertexArray);
    glGenBuffers(1, &gl.buffer);
    glBindVertexArray(gl.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gl.buffer);
    // Colour at the emissive colour's location, which every other draw sets as a current value
    // just before it draws.
    glEnableVertexAttribArray(attribPosition);
    glVertexAttribPointer(attribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(GuideVertex), nullptr);
    glEnableVertexAttribArray(attribEmissiveColor);
    glVertexAttribPointer(attribEmissiveColor, 3, GL_FLOAT, GL_FALSE, sizeof(GuideVertex),
                          reinterpret_cast<const void*>(offsetof(GuideVertex, r)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

bool sameVertices(const std::vector<GuideVertex>& a, const std::vector<GuideVertex>& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const GuideVertex& p, const GuideVertex& q) {
               return p.x == q.x && p.y == q.y && p.z == q.z && p.r == q.r && p.g == q.g && p.b == q.b;
           });
}

}  // namespace

std::vector<GuideVertex> lightGuideLines()
{
    std::vector<GuideVertex> out;
    for (int i = 0; i < sceneLightCount(); i++) {
        const SceneLight& row = sceneLightTable[i];
        const phLightData& light = sceneLights[i];
        if (!light.IsEnabled) continue;
        const Lines lines{out, guideColour(light.DiffuseColor)};
        if (row.kind == LightKind::Spot)
            spotCone(lines, row.worldPosition, row.worldDirection, light.SpotCosCutoff);
        else if (row.kind == LightKind::Directional)
            directionalArrow(lines, row.worldDirection);
    }
    return out;
}

void drawLightGuides(const Mat4& projection, const std::vector<GuideVertex>& more)
{
    std::vector<GuideVertex> vertices = lightGuideLines();
    vertices.insert(vertices.end(), more.begin(), more.end());
    if (vertices.empty() || !makeGuideGl()) return;

    GLint previousProgram = 0, previousVertexArray = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousVertexArray);

    glBindVertexArray(gl.vertexArray);
    // The lines change only when a light does: the buffer is written only then.
    if (!sameVertices(vertices, gl.uploaded)) {
        glBindBuffer(GL_ARRAY_BUFFER, gl.buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GuideVertex)),
                     vertices.data(), GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        gl.uploaded = vertices;
    }
    Mat4 viewProjection = projection;
    viewProjection.PostMultiply(viewMatrix);
    float matrix[16];
    glUseProgram(gl.program);
    glUniformMatrix4fv(gl.viewProjectionLoc, 1, GL_FALSE, viewProjection.ToFloatArray(matrix));
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size()));

    glUseProgram(static_cast<GLuint>(previousProgram));
    glBindVertexArray(static_cast<GLuint>(previousVertexArray));
}

void releaseLightGuides()
{
    if (gl.program) glDeleteProgram(gl.program);
    if (gl.vertexArray) glDeleteVertexArrays(1, &gl.vertexArray);
    if (gl.buffer) glDeleteBuffers(1, &gl.buffer);
    gl = GuideGl{};
}

void resetLightGuidesState() { gl = GuideGl{}; }

namespace {
const ResetRegistration registration("scene/LightGuides", resetLightGuidesState);
}
