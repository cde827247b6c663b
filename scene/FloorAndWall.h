// sceneVaos, sceneVbos and the element buffers of the floor, the wall and the ripple surface;
// the floor's and the wall's mesh and draws.
#pragma once

#include <GL/glew.h>

#include "scene/ObjectMesh.h"

// The slots of sceneVaos and sceneVbos: one vertex array and one vertex buffer per surface.
enum SceneSlot : int { floorSlot, rippleSlot, wallSlot, sceneSlotCount };

extern GLuint sceneVaos[sceneSlotCount];
extern GLuint sceneVbos[sceneSlotCount];
extern GLuint quadEbo;       // the four quad indices of floor and wall
extern GLuint rippleEbo;

// The floor's and the wall's quads, one mesh for both rows: their vertex arrays, vertex buffers
// and quadEbo (the ripple surface's slot is RippleSurface's).
extern const ObjectMesh floorAndWallMesh;
// Each quad as a 4-index strip, its vertex array bound.
void drawFloor();
void drawWall();
// Attribute pointers for position, normal and texture coordinates of the surfaces' 32-byte
// vertex format on the bound array buffer, enabled on the bound vertex array.
void setSurfaceAttribPointers();
