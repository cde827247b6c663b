// The last steps of a model's load, shared by loadSceneModel and the loading off the frame
// loop (SceneModelLoad.cpp).
#pragma once

#include <string>

#include <vector>

#include "geometry/GlGeomMesh.h"
#include "model/ObjModel.h"
#include "picture/TexturePicture.h"

// A model read from path (loaded.ok) whose mesh is in mesh's buffers already: its pictures
// uploaded (pictures: its parts' pictures decoded already, as decodeModelPartPictures gives
// them; else they are read here), the mesh taken over (mesh is left empty and released), the
// row and its place set as loadSceneModel does, and "Model loaded: ..." printed.
void showSceneModel(const std::string& path, const LoadedModel& loaded, GlGeomMesh& mesh,
                    std::vector<TexturePicture>* pictures = nullptr);
// A model refused after its message was printed: the message is the panel's.
void refuseSceneModel(const LoadedModel& refused);
