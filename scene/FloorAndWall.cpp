// The floor and back wall quads, and the vertex arrays and buffers of the three surfaces.
#include "scene/FloorAndWall.h"
#include "resets/ResetRegistry.h"

#include <cstdint>

#include "render/GlErrors.h"
#include "render/VertexAttribs.h"
#include "scene/RippleSurface.h"
#include "scene/SceneSetup.h"

GLuint sceneVaos[sceneSlotCount];
GLuint sceneVbos[sceneSlotCount];
GLuint quadEbo;
GLuint rippleEbo;

namespace {

// The two quads as uploaded: 4 vertices of 8 floats (position, normal, texture coordinates).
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

// Attribute pointers for position, normal and texture coordinates of the 32-byte vertex
// format on the bound array buffer.
void setSurfaceAttribPointers()
{
    const GLsizei stride = 8 * sizeof(float);
    glVertexAttribPointer(attribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(attribPosition);
    glVertexAttribPointer(attribNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(std::uintptr_t{3 * sizeof(float)}));
    glEnableVertexAttribArray(attribNormal);
    glVertexAttribPointer(attribTexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(std::uintptr_t{6 * sizeof(float)}));
    glEnableVertexAttribArray(attribTexCoords);
}

}  // namespace

void setupSceneGeometry()
{
    sphereMesh.BuildBuffers(attribPosition, attribNormal, attribTexCoords);
    cylinderMesh.BuildBuffers(attribPosition, attribNormal, attribTexCoords);

    glGenVertexArrays(sceneSlotCount, sceneVaos);
    glGenBuffers(sceneSlotCount, sceneVbos);
    glGenBuffers(1, &quadEbo);
    glGenBuffers(1, &rippleEbo);

    // Floor: the element buffer becomes part of sceneVaos[floorSlot].
    glBindBuffer(GL_ARRAY_BUFFER, sceneVbos[floorSlot]);
    glBindVertexArray(sceneVaos[floorSlot]);
    glBufferData(GL_ARRAY_BUFFER, sizeof(floorVertices), floorVertices, GL_STATIC_DRAW);
    setSurfaceAttribPointers();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadEbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(quadIndices), quadIndices, GL_STATIC_DRAW);

    // Back wall: the same four indices.
    glBindBuffer(GL_ARRAY_BUFFER, sceneVbos[wallSlot]);
    glBindVertexArray(sceneVaos[wallSlot]);
    glBufferData(GL_ARRAY_BUFFER, sizeof(wallVertices), wallVertices, GL_STATIC_DRAW);
    setSurfaceAttribPointers();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadEbo);

    // Ripple surface: buffers filled by buildRippleMesh at every resolution change.
    glBindVertexArray(sceneVaos[rippleSlot]);
    glBindBuffer(GL_ARRAY_BUFFER, sceneVbos[rippleSlot]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, rippleEbo);
    setSurfaceAttribPointers();

    buildRippleMesh();
    checkGlErrors();
}

void resetFloorAndWallState()
{
    for (int slot = 0; slot < sceneSlotCount; ++slot) sceneVaos[slot] = sceneVbos[slot] = 0;
    quadEbo = rippleEbo = 0;
}

namespace {
const ResetRegistration registration("scene/FloorAndWall", resetFloorAndWallState);
}
