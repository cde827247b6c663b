// The last steps of a model's load, shared by loadSceneModel and the loading off the frame
// loop (SceneModelLoad.cpp).
#pragma once

#include <string>

#include "geometry/GlGeomMesh.h"
#include "model/ObjModel.h"

// A model read from path (loaded.ok) whose mesh is in mesh's buffers already: its picture
// read, the mesh taken over (mesh is left empty and released), the row and its place set as
// loadSceneModel does, and "Model loaded: ..." printed.
void showSceneModel(const std::string& path, const LoadedModel& loaded, GlGeomMesh& mesh);
// A model refused after its message was printed: the message is the panel's.
void refuseSceneModel(const LoadedModel& refused);
