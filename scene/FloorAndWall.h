// sceneVaos, sceneVbos and the element buffers of the floor, the wall and the ripple surface.
#pragma once

#include <GL/glew.h>

// The slots of sceneVaos and sceneVbos: one vertex array and one vertex buffer per surface.
enum SceneSlot : int { floorSlot, rippleSlot, wallSlot, sceneSlotCount };

extern GLuint sceneVaos[sceneSlotCount];
extern GLuint sceneVbos[sceneSlotCount];
extern GLuint quadEbo;       // the four quad indices of floor and wall
extern GLuint rippleEbo;

// Gives the scene meshes their attribute locations and creates the floor, wall and ripple buffers.
void setupSceneGeometry();
// The vertex arrays' and buffers' names forgotten, without a GL call (registered as "scene/FloorAndWall").
void resetFloorAndWallState();
