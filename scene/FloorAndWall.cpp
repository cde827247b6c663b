#include "scene/FloorAndWall.h"

#include <cstdint>

#include "render/GlErrors.h"
#include "scene/RippleSurface.h"
#include "scene/SceneSetup.h"

GLuint sceneVaos[3];
GLuint sceneVbos[3];
GLuint quadEbo;
GLuint rippleEbo;

// Position, normal, texture coordinates: 8 floats a vertex.
const float floorVertices[32] = {
    -5.0f, 0.0f, -5.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f,
    5.0f,  0.0f, -5.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f,
    5.0f,  0.0f, 5.0f,  0.0f, 1.0f, 0.0f, 1.0f, 0.0f,
    -5.0f, 0.0f, 5.0f,  0.0f, 1.0f, 0.0f, 0.0f, 0.0f,
};
const float wallVertices[32] = {
    -5.0f, 5.0f, -5.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f,
    5.0f,  5.0f, -5.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f,
    5.0f,  0.0f, -5.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f,
    -5.0f, 0.0f, -5.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
};
// One triangle strip: (0, 3, 1) and (1, 3, 2), counter-clockwise from the front.
const unsigned int quadIndices[4] = {0, 3, 1, 2};

void setSurfaceAttribPointers()
{
    const GLsizei stride = 8 * sizeof(float);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(std::uintptr_t{3 * sizeof(float)}));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(std::uintptr_t{6 * sizeof(float)}));
    glEnableVertexAttribArray(2);
}

void setupSceneGeometry()
{
    sphereMesh.BuildBuffers(0, 1, 2);
    cylinderMesh.BuildBuffers(0, 1, 2);

    glGenVertexArrays(3, sceneVaos);
    glGenBuffers(3, sceneVbos);
    glGenBuffers(1, &quadEbo);
    glGenBuffers(1, &rippleEbo);

    // Floor: the element buffer becomes part of sceneVaos[0].
    glBindBuffer(GL_ARRAY_BUFFER, sceneVbos[0]);
    glBindVertexArray(sceneVaos[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof(floorVertices), floorVertices, GL_STATIC_DRAW);
    setSurfaceAttribPointers();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadEbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(quadIndices), quadIndices, GL_STATIC_DRAW);

    // Back wall: the same four indices.
    glBindBuffer(GL_ARRAY_BUFFER, sceneVbos[2]);
    glBindVertexArray(sceneVaos[2]);
    glBufferData(GL_ARRAY_BUFFER, sizeof(wallVertices), wallVertices, GL_STATIC_DRAW);
    setSurfaceAttribPointers();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadEbo);

    // Ripple surface: buffers filled by buildRippleMesh at every resolution change.
    glBindVertexArray(sceneVaos[1]);
    glBindBuffer(GL_ARRAY_BUFFER, sceneVbos[1]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, rippleEbo);
    setSurfaceAttribPointers();

    buildRippleMesh();
    checkGlErrors();
}
