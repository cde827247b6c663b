// The flat test quads, their poses and their draw into a 64 x 64 view.
#include "tests/assets/QuadScene.h"

#include "math/Mat4.h"
#include "render/VertexAttribs.h"

namespace {

// Draws a flat quad in a chosen pose and computes, without the GPU, which surface point a given
// pixel shows. drawQuad sends matrices and vertices through the current program; quadSurfaceAt
// follows the same view backwards along a ray from the eye, so a drawn colour can be compared with
// a calculated one. The two paths state the geometry separately: a change to the vertices, the
// modelview or the frustum bounds must be repeated in quadSurfaceAt or pixelRay.
constexpr double nearZ = 2.0;
constexpr double farZ = 10.0;

// Model corners, counter-clockwise seen from the side the normal points to.
constexpr float facingVertices[] = {
    // position            normal       texture coordinates
    -3, -3, 0,   0, 0, 1,   0, 0,
     3, -3, 0,   0, 0, 1,   1, 0,
     3,  3, 0,   0, 0, 1,   1, 1,
    -3,  3, 0,   0, 0, 1,   0, 1,
};
constexpr float tiltedVertices[] = {
    -3, -3,  3,   0, 0.70710678f, 0.70710678f,   0, 0,
     3, -3,  3,   0, 0.70710678f, 0.70710678f,   1, 0,
     3,  3, -3,   0, 0.70710678f, 0.70710678f,   1, 1,
    -3,  3, -3,   0, 0.70710678f, 0.70710678f,   0, 1,
};
// The facing quad in the opposite order, its normal pointing away from the eye.
constexpr float backVertices[] = {
    -3,  3, 0,   0, 0, -1,   0, 1,
     3,  3, 0,   0, 0, -1,   1, 1,
     3, -3, 0,   0, 0, -1,   1, 0,
    -3, -3, 0,   0, 0, -1,   0, 0,
};

GLuint quadVao(QuadPose pose)
{
    // Built on first use and kept, indexed by the pose's enum value; 0 means not built yet. Vertex
    // arrays belong to the context that was current then.
    static GLuint vaos[3] = {};
    const int k = static_cast<int>(pose);
    if (vaos[k]) return vaos[k];
    const float* data = pose == QuadPose::Facing ? facingVertices
                        : pose == QuadPose::Tilted ? tiltedVertices : backVertices;
    GLuint vbo = 0;
    glGenVertexArrays(1, &vaos[k]);
    glBindVertexArray(vaos[k]);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The three arrays have the same size, 4 corners of 8 floats or 128 bytes, so one sizeof
    // serves them all; sizeof data would measure only the pointer.
    glBufferData(GL_ARRAY_BUFFER, sizeof facingVertices, data, GL_STATIC_DRAW);
    glVertexAttribPointer(attribPosition, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
    glVertexAttribPointer(attribNormal, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
    glVertexAttribPointer(attribTexCoords, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
    glEnableVertexAttribArray(attribPosition);
    glEnableVertexAttribArray(attribNormal);
    glEnableVertexAttribArray(attribTexCoords);
    glBindVertexArray(0);
    return vaos[k];
}

Mat4 modelview(QuadPose pose)
{
    Mat4 m;
    m.SetIdentity();
    m.Translate(0, 0, -4);
    // Acts on the vertices before the translation: model z = 3 becomes 0.75 - 4 = -3.25.
    if (pose == QuadPose::Tilted) m.Scale(1, 1, 0.25);
    return m;
}

void uploadMatrix(const char* name, const Mat4& m)
{
    GLint program = 0;
    // glUniform calls write to the program in use, so the caller must have bound one.
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    float f[16];
    glUniformMatrix4fv(glGetUniformLocation(static_cast<GLuint>(program), name), 1, GL_FALSE, m.ToFloatArray(f));
}

Vec3 pixelRay(int x, int y)
{
    // The half step aims at the pixel's centre: column 0 gives 1/64 - 1 = -0.984375.
    const double ndcX = 2.0 * (x + 0.5) / quadViewSize - 1.0;
    const double ndcY = 2.0 * (y + 0.5) / quadViewSize - 1.0;
    return {ndcX, ndcY, -nearZ};    // the frustum spans [-1, 1] at the near plane
}

}  // namespace

void drawQuad(QuadPose pose)
{
    Mat4 projection;
    projection.SetFrustum(-1, 1, -1, 1, nearZ, farZ);
    uploadMatrix("projectionMatrix", projection);
    uploadMatrix("modelviewMatrix", modelview(pose));
    glBindVertexArray(quadVao(pose));
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glBindVertexArray(0);
}

SurfacePoint quadSurfaceAt(QuadPose pose, int x, int y)
{
    // Eye-space plane: a point on it and its normal, worked out by hand for each pose.
    const Vec3 planePoint(0, 0, -4);
    Vec3 planeNormal = pose == QuadPose::Tilted ? Vec3(0, 0.25, 1)
                       : pose == QuadPose::BackFacing ? Vec3(0, 0, -1) : Vec3(0, 0, 1);
    const Vec3 d = pixelRay(x, y);
    // Solves normal · (s d) = normal · planePoint. The normal's length cancels out, so it need not
    // be a unit vector yet. For Facing, s = -4 / -2 = 2.
    const double s = (planeNormal.x * planePoint.x + planeNormal.y * planePoint.y + planeNormal.z * planePoint.z) /
                     (planeNormal.x * d.x + planeNormal.y * d.y + planeNormal.z * d.z);
    planeNormal.Normalize();
    SurfacePoint p;
    p.position = Vec3(s * d.x, s * d.y, s * d.z);
    p.normal = planeNormal;
    p.frontFacing = pose != QuadPose::BackFacing;
    return p;
}

void facingTexCoordAt(int x, int y, double& s, double& t)
{
    const SurfacePoint p = quadSurfaceAt(QuadPose::Facing, x, y);
    // The view shows only x from -2 to 2 of the quad, so column 0 gives (-1.96875 + 3) / 6 =
    // 0.171875, not 0.
    s = (p.position.x + 3.0) / 6.0;
    t = (p.position.y + 3.0) / 6.0;
}

Vec3 pixelColor(const std::vector<unsigned char>& rgba, int x, int y)
{
    // Rows are quadViewSize pixels of 4 bytes without padding: pixel (5, 2) starts at byte 4 * (2
    // * 64 + 5) = 532. Alpha is dropped.
    const unsigned char* p = &rgba[4 * (static_cast<size_t>(y) * quadViewSize + x)];
    return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
}
