// The sin(r)/r ripple surface: its mesh, its upload and its draw.
#include "scene/RippleSurface.h"

#include <GL/glew.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "math/Pi.h"
#include "render/SharedState.h"
#include "scene/FloorAndWall.h"

namespace {

// The resolution of the mesh in the buffers: the draw follows what was uploaded, never
// meshResolution, so that it cannot read past the index buffer.
int uploadedResolution = 0;

void putVertex(float* v, float px, float py, float pz, float nx, float ny, float nz, float s,
               float t)
{
    v[0] = px; v[1] = py; v[2] = pz;
    v[3] = nx; v[4] = ny; v[5] = nz;
    v[6] = s;  v[7] = t;
}

// Ring tangent (-s, 0, c) crossed with ray tangent (c, slope, s), and the reciprocal of its
// length, for every ring of one slice; yy is the square of the middle component.
void computeNormals(std::size_t rings, const double* __restrict slope, double c, double s,
                    double yy, double* __restrict x, double* __restrict z,
                    double* __restrict inv)
{
    for (std::size_t j = 0; j < rings; j++) {
        x[j] = -slope[j] * c;
        z[j] = -slope[j] * s;
        inv[j] = 1.0 / std::sqrt(x[j] * x[j] + yy + z[j] * z[j]);
    }
}

}  // namespace

std::size_t rippleVertexFloats(int n) { return (static_cast<std::size_t>(n) * n + 1) * 8; }

std::size_t rippleIndexCount(int n) { return static_cast<std::size_t>(n) * (2 * n + 1); }

// Angles and radii are single precision, as the mesh is stored; sines and cosines are
// evaluated in double and rounded once. What depends on the radius alone is worked out once
// per ring, what depends on the angle once per slice; every vertex combines the two with the
// same operations in the same order, so the values are the same bit for bit.
void fillRippleMesh(int n, float* vertices, unsigned int* indices)
{
    // Per ring: radius, height sin(r)/r and slope d(sin(r)/r)/dr, the slope as the double
    // the normal is worked out in. Then per slice, the three components and the reciprocal
    // length of every ring's normal, ring by ring in arrays of their own so that the compiler
    // can work on several rings at once.
    const std::size_t rings = static_cast<std::size_t>(n);
    std::vector<float> radius(rings), height(rings);
    std::vector<double> slope(rings), x(rings), z(rings), inv(rings);
    const float fn = static_cast<float>(n);
    for (std::size_t j = 0; j < rings; j++) {
        const float r = static_cast<float>(j + 1) * rippleRadius / fn;
        const float sr = static_cast<float>(std::sin(static_cast<double>(r)));
        const float cr = static_cast<float>(std::cos(static_cast<double>(r)));
        radius[j] = r;
        height[j] = sr / r;
        slope[j] = static_cast<double>((cr * r - sr) / (r * r));
    }

    putVertex(vertices, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.5f, 0.5f);
    float* v = vertices + 8;
    for (int i = 0; i < n; i++) {
        const float theta = static_cast<float>(i) * twoPiFloat / fn;
        const float c = static_cast<float>(std::cos(static_cast<double>(theta)));
        const float s = static_cast<float>(std::sin(static_cast<double>(theta)));
        const double dc = c, ds = s;
        const double y = dc * dc + ds * ds;
        const double yy = y * y;
        computeNormals(rings, slope.data(), dc, ds, yy, x.data(), z.data(), inv.data());
        const float halfC = c * 0.5f;
        const float halfS = s * 0.5f;
        for (std::size_t j = 0; j < rings; j++, v += 8) {
            const float r = radius[j];
            putVertex(v, r * c, height[j], r * s, static_cast<float>(x[j] * inv[j]),
                      static_cast<float>(y * inv[j]), static_cast<float>(z[j] * inv[j]),
                      halfC * r / rippleRadius + 0.5f, halfS * r / rippleRadius + 0.5f);
        }
    }

    // Slice i as a strip from the centre out: ring k of slice i+1, then ring k of slice i.
    const unsigned int un = static_cast<unsigned int>(n);
    unsigned int* out = indices;
    for (unsigned int i = 0; i < un; i++) {
        const unsigned int next = 1 + ((i + 1) % un) * un;
        const unsigned int self = 1 + i * un;
        *out++ = 0;
        for (unsigned int k = 0; k < un; k++) {
            *out++ = next + k;
            *out++ = self + k;
        }
    }
}

RippleMeshData computeRippleMesh(int n)
{
    RippleMeshData mesh;
    mesh.vertices.resize(rippleVertexFloats(n));
    mesh.indices.resize(rippleIndexCount(n));
    fillRippleMesh(n, mesh.vertices.data(), mesh.indices.data());
    return mesh;
}

void buildRippleMesh()
{
    RippleMeshData mesh = computeRippleMesh(meshResolution);
    glBindVertexArray(sceneVaos[rippleSlot]);
    glBindBuffer(GL_ARRAY_BUFFER, sceneVbos[rippleSlot]);
    glBufferData(GL_ARRAY_BUFFER, mesh.vertices.size() * sizeof(float), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, rippleEbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.size() * sizeof(unsigned int),
                 mesh.indices.data(), GL_STATIC_DRAW);
    uploadedResolution = meshResolution;
}

void drawRippleSurface()
{
    const int n = uploadedResolution;
    glBindVertexArray(sceneVaos[rippleSlot]);
    const GLsizei stripLength = 2 * n + 1;
    for (int i = 0; i < n; i++) {
        const std::uintptr_t offset = static_cast<std::uintptr_t>(i) * stripLength * 4;
        glDrawElements(GL_TRIANGLE_STRIP, stripLength, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(offset));
    }
}

namespace {

// The vertex array holds the element buffer and the attribute pointers; buildRippleMesh
// fills the buffers.
void createRippleBuffers()
{
    glGenVertexArrays(1, &sceneVaos[rippleSlot]);
    glGenBuffers(1, &sceneVbos[rippleSlot]);
    glGenBuffers(1, &rippleEbo);
    glBindVertexArray(sceneVaos[rippleSlot]);
    glBindBuffer(GL_ARRAY_BUFFER, sceneVbos[rippleSlot]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, rippleEbo);
    setSurfaceAttribPointers();
    buildRippleMesh();
}

void forgetRippleBuffers()
{
    sceneVaos[rippleSlot] = sceneVbos[rippleSlot] = rippleEbo = 0;
    uploadedResolution = 0;
}

void releaseRippleBuffers()
{
    glDeleteVertexArrays(1, &sceneVaos[rippleSlot]);
    glDeleteBuffers(1, &sceneVbos[rippleSlot]);
    glDeleteBuffers(1, &rippleEbo);
    forgetRippleBuffers();
}

}  // namespace

const ObjectMesh rippleMesh = {createRippleBuffers, buildRippleMesh, releaseRippleBuffers,
                               forgetRippleBuffers};
