// The scene model's parts: one a material of its file, each a range of the model's mesh drawn
// with its own material and its own texture.
#pragma once

#include <GL/glew.h>

#include <functional>
#include <string>
#include <vector>

#include "lighting/phLightingRecords.h"
#include "model/ObjModel.h"
#include "picture/TexturePicture.h"

class GlGeomMesh;

struct SceneModelPart {
    std::string name;     // the material's name in the file ("" for faces it gives none)
    std::string picture;  // its own picture as a full file name; "" for none or one the file holds
    bool embeddedPicture = false;  // the file holds its picture itself (bytes)
    GLuint texture = 0;   // its own texture: the picture, or one white pixel
    size_t firstIndex = 0, indexCount = 0;
    phMaterialData material;  // part 0's is kept in the model's row instead (sceneObjects)
};

// The parts of the model shown, in the order of its file.
const std::vector<SceneModelPart>& sceneModelParts();
// Part i's material: part 0's is the model row's (sceneObjects[modelObject].material), so that
// a model of one material is edited, saved and drawn as before.
phMaterialData& sceneModelPartMaterial(size_t part);

// The pictures of a model's parts, decoded without a GL call, so that the thread that reads
// the model decodes them too: one a part, from its picture file (loadTexturePicture) or its
// picture bytes (decodeTexturePicture, named after modelPath); empty where the part has none
// or an earlier part has the same file. A picture that does not load is said by its reader,
// once.
std::vector<TexturePicture> decodeModelPartPictures(const std::vector<ModelPart>& parts,
                                                    const std::string& modelPath, int maxTextureSize);
// Takes the parts of a model just read, with a texture each: its picture (pictures, from
// decodeModelPartPictures; decoded here when null), the texture of an earlier part with the
// same file, or one white pixel for a part without a picture or whose picture was refused.
void setSceneModelParts(const std::vector<ModelPart>& parts, const std::string& modelPath,
                        std::vector<TexturePicture>* pictures = nullptr);
// No parts any more, their textures released.
void releaseSceneModelParts();
// Draws each part's range of mesh with its material and texture on the active unit; a picture
// chosen for the whole model (the model's texture slot replaced) is used for every part.
// beforePart, when given, is called with each part's index before its range is drawn.
void drawSceneModelParts(GlGeomMesh& mesh, const std::function<void(size_t part)>& beforePart = {});
// The parts and their textures' names forgotten, no GL call (registered as "scene/ModelParts").
void resetModelPartsState();
