// The sin(r)/r ripple surface: its mesh, its upload and its draw.
#include "scene/RippleSurface.h"

#include <GL/glew.h>

#include <cmath>
#include <cstdint>

#include "render/ProgramSelect.h"
#include "render/SharedState.h"
#include "render/ViewMatrix.h"
#include "scene/FloorAndWall.h"
#include "scene/ModelviewUpload.h"
#include "scene/SceneSetup.h"
#include "scene/Textures.h"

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

}  // namespace

// Angles and radii are single precision, as the mesh is stored; sines and cosines are
// evaluated in double and rounded once.
RippleMeshData computeRippleMesh(int n)
{
    RippleMeshData mesh;
    const size_t vertexCount = static_cast<size_t>(n) * n + 1;
    mesh.vertices.assign(vertexCount * 8, 0.0f);
    mesh.indices.reserve(static_cast<size_t>(n) * (2 * n + 1));

    const float fn = static_cast<float>(n);
    putVertex(mesh.vertices.data(), 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.5f, 0.5f);
    for (int i = 0; i < n; i++) {
        const float theta = static_cast<float>(i) * 6.2831855f / fn;
        const float c = static_cast<float>(std::cos(static_cast<double>(theta)));
        const float s = static_cast<float>(std::sin(static_cast<double>(theta)));
        for (int j = 1; j <= n; j++) {
            const float r = static_cast<float>(j) * rippleRadius / fn;
            const float sr = static_cast<float>(std::sin(static_cast<double>(r)));
            const float cr = static_cast<float>(std::cos(static_cast<double>(r)));
            const float slope = (cr * r - sr) / (r * r);
            // Ring tangent (-s, 0, c) crossed with ray tangent (c, slope, s).
            const double nx = -static_cast<double>(slope) * c;
            const double ny = static_cast<double>(c) * c + static_cast<double>(s) * s;
            const double nz = -static_cast<double>(slope) * s;
            const double inv = 1.0 / std::sqrt(nx * nx + ny * ny + nz * nz);
            float* v = mesh.vertices.data() + 8 * (1 + static_cast<size_t>(i) * n + (j - 1));
            putVertex(v, r * c, sr / r, r * s, static_cast<float>(nx * inv),
                      static_cast<float>(ny * inv), static_cast<float>(nz * inv),
                      c * 0.5f * r / rippleRadius + 0.5f, s * 0.5f * r / rippleRadius + 0.5f);
        }
    }

    // Slice i as a strip from the centre out: ring k of slice i+1, then ring k of slice i.
    for (int i = 0; i < n; i++) {
        const unsigned int next = static_cast<unsigned int>((i + 1) % n);
        const unsigned int self = static_cast<unsigned int>(i);
        const unsigned int un = static_cast<unsigned int>(n);
        mesh.indices.push_back(0);
        for (unsigned int k = 0; k < un; k++) {
            mesh.indices.push_back(1 + next * un + k);
            mesh.indices.push_back(1 + self * un + k);
        }
    }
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

    Mat4 modelview = viewMatrix;
    modelview.Translate(0.0, 0.4, -2.5);
    modelview.Scale(0.16, 1.6, 0.16);

    wallMaterial.LoadIntoAttribs();
    sendModelviewMatrix(modelview);
    glBindTexture(GL_TEXTURE_2D, textureIds[kalachakraTexture]);
    glUniform1i(applyTextureLoc, 1);
    const GLsizei stripLength = 2 * n + 1;
    for (int i = 0; i < n; i++) {
        const std::uintptr_t offset = static_cast<std::uintptr_t>(i) * stripLength * 4;
        glDrawElements(GL_TRIANGLE_STRIP, stripLength, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(offset));
    }
    glUniform1i(applyTextureLoc, 0);
}
