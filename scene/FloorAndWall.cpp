// The floor and back wall quads: their buffers' life and their draws.
#include "scene/FloorAndWall.h"

#include <cstdint>

#include "render/VertexAttribs.h"

// Builds two ten-unit-wide textured quads and draws each as a strip of four indices. buildQuads
// records each quad's attribute pointers and the shared index buffer in its vertex array, so a
// draw only has to bind that array. Build, release and forget are reached through
// floorAndWallMesh, and the build must come before a draw. The ripple slot and rippleEbo are only
// defined here; the quad functions leave them alone.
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
// Corners run in the floor's order, so quadIndices serves both quads; the lower edge (y = 0, z =
// -5) meets the floor's back edge.
const float wallVertices[32] = {
    -5.0f, 5.0f, -5.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f,
    5.0f,  5.0f, -5.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f,
    5.0f,  0.0f, -5.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f,
    -5.0f, 0.0f, -5.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
};
// One triangle strip: (0, 3, 1) and (1, 3, 2), counter-clockwise from the front.
const unsigned int quadIndices[4] = {0, 3, 1, 2};

// The two slots of sceneVaos and sceneVbos that are this file's.
const SceneSlot quads[2] = {floorSlot, wallSlot};

void buildQuads()
{
    for (SceneSlot slot : quads) {
        glGenVertexArrays(1, &sceneVaos[slot]);
        glGenBuffers(1, &sceneVbos[slot]);
    }
    glGenBuffers(1, &quadEbo);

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
    // A vertex array keeps its own element buffer binding, so the wall needs this bind although
    // the indices are already uploaded. It must follow the wall's glBindVertexArray, or it would
    // go to the floor's array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadEbo);
}

void forgetQuads()
{
    // rippleSlot lies between these two slots, so clearing the whole arrays would lose the ripple
    // surface's names.
    for (SceneSlot slot : quads) sceneVaos[slot] = sceneVbos[slot] = 0;
    quadEbo = 0;
}

void releaseQuads()
{
    for (SceneSlot slot : quads) {
        glDeleteVertexArrays(1, &sceneVaos[slot]);
        glDeleteBuffers(1, &sceneVbos[slot]);
    }
    glDeleteBuffers(1, &quadEbo);
    // With the names at 0 a repeated release does no harm, as GL ignores deletes of name 0.
    forgetQuads();
}

void drawQuad(GLuint vertexArray)
{
    glBindVertexArray(vertexArray);
    glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_INT, nullptr);
}

}  // namespace

const ObjectMesh floorAndWallMesh = {buildQuads, nullptr, releaseQuads, forgetQuads};

void drawFloor() { drawQuad(sceneVaos[floorSlot]); }
void drawWall() { drawQuad(sceneVaos[wallSlot]); }

// Each pointer call captures the array buffer bound at that moment, so the vertex buffer and the
// vertex array must both be bound first.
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
