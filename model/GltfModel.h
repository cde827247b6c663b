// readGltfModel: a glTF 2.0 model (a .gltf text with its buffers, or a .glb file) as one
// indexed mesh in the layout of LoadedModel, one part a material.
#pragma once

#include <string>

#include "model/LoadedModel.h"

// Whether path is read as glTF: its first bytes are a binary glTF's "glTF", or its name ends in
// ".gltf" or ".glb" (any case). Anything else is an OBJ file.
bool isGltfFile(const std::string& path);

// Reads path with tinygltf. The default scene's nodes place the meshes (their matrices or
// translation, rotation and scale); positions, normals (smooth ones computed where a primitive
// has none) and TEXCOORD_0 are read, other attributes ignored. Triangle lists, strips and fans
// are drawn; points and lines are left out with a warning. Each material used becomes a part
// (primitives without one get fallbackMaterial), in the order the nodes first use them.
// The limits are those of OBJ files: maxModelFileBytes for the file and its buffers together,
// maxModelTriangles checked before any mesh is built, every accessor checked against its
// buffer view and buffer before it is read, special files refused. Pictures are not decoded
// here: an external picture is named (ModelPart::diffuseTexture), one the file holds is kept
// as its encoded bytes (ModelPart::diffuseTextureBytes).
LoadedModel readGltfModel(const std::string& path, const phMaterialData& fallbackMaterial);
