// The model's parts: their textures, their materials and their draws.
#include "scene/ModelParts.h"

#include <map>
#include <set>

#include "geometry/GlGeomMesh.h"
#include "picture/TexturePicture.h"
#include "scene/ObjectPictures.h"
#include "scene/SceneObjects.h"
#include "scene/Textures.h"
#include "resets/ResetRegistry.h"

namespace {

// Turns a model's material ranges into textured parts and draws them one after another. Decoding
// pictures is kept apart from uploading them: setSceneModelParts accepts pictures decoded earlier
// or decodes them itself, then gives each part a texture. Parts can share a texture, so deletion
// goes through ownTextures and not through the parts. Setting new parts first releases the old
// ones.
std::vector<SceneModelPart> parts;
std::vector<GLuint> ownTextures;  // every texture the parts use, each once

GLuint newTexture()
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    ownTextures.push_back(texture);
    return texture;
}

}  // namespace

const std::vector<SceneModelPart>& sceneModelParts() { return parts; }

phMaterialData& sceneModelPartMaterial(size_t part)
{
    // Part 0 is answered from the row even when there are no parts; a higher index must be below
    // parts.size(), as it is not checked. The copy in parts[0].material is not what callers edit.
    return part == 0 ? sceneObjects[modelObject].material : parts[part].material;
}

std::vector<TexturePicture> decodeModelPartPictures(const std::vector<ModelPart>& modelParts,
                                                    const std::string& modelPath, int maxTextureSize)
{
    std::vector<TexturePicture> pictures(modelParts.size());
    std::set<std::string> tried;
    for (size_t i = 0; i < modelParts.size(); ++i) {
        const ModelPart& from = modelParts[i];
        if (!from.diffuseTextureBytes.empty())
            pictures[i] = decodeTexturePicture(from.diffuseTextureBytes.data(), from.diffuseTextureBytes.size(),
                                               modelPath + " (the picture of material " + from.materialName + ")",
                                               maxTextureSize);
        else if (!from.diffuseTexture.empty() && tried.insert(from.diffuseTexture).second)
            pictures[i] = loadTexturePicture(from.diffuseTexture, maxTextureSize);
    }
    return pictures;
}

void setSceneModelParts(const std::vector<ModelPart>& modelParts, const std::string& modelPath,
                        std::vector<TexturePicture>* pictures)
{
    releaseSceneModelParts();
    std::vector<TexturePicture> decoded;
    // The loop below indexes the pictures by part, so a list of another length is treated as if
    // none was given; the caller's list is then left as it was.
    if (!pictures || pictures->size() != modelParts.size()) {
        GLint maxTextureSize = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
        decoded = decodeModelPartPictures(modelParts, modelPath, maxTextureSize);
        pictures = &decoded;
    }
    glActiveTexture(GL_TEXTURE0);
    std::map<std::string, int> byFile;  // the picture files read, by the textures they went to
    GLuint white = 0;
    for (size_t i = 0; i < modelParts.size(); ++i) {
        const ModelPart& from = modelParts[i];
        SceneModelPart part;
        part.name = from.materialName;
        part.firstIndex = from.firstIndex;
        part.indexCount = from.indexCount;
        part.material = from.material;
        const TexturePicture& picture = (*pictures)[i];
        const auto known = byFile.find(from.diffuseTexture);
        // Embedded bytes win over a file name, the same order as in decodeModelPartPictures. Such
        // a part leaves part.picture empty and so is not shared by name.
        if (!from.diffuseTextureBytes.empty()) {
            part.embeddedPicture = picture.Loaded();
        } else if (known != byFile.end()) {
            part.texture = ownTextures[size_t(known->second)];
            part.picture = from.diffuseTexture;
        } else if (picture.Loaded()) {
            part.picture = from.diffuseTexture;
        }
        if (picture.Loaded()) {
            // Must come before newTexture appends: the size now is the index the new texture gets,
            // so with two textures owned the file is recorded as 2. Only non-empty names are
            // recorded, so a part without a file finds no match.
            if (!part.picture.empty()) byFile[part.picture] = int(ownTextures.size());
            part.texture = newTexture();
            uploadTexture(part.texture, picture);
        }
        // Reached by a part without a picture, by one whose picture did not load, and by later
        // parts naming a failed file, which byFile does not hold. They share one white texture,
        // made at first need.
        if (part.texture == 0) {
            if (white == 0) {
                white = newTexture();
                uploadWhitePixel(white);
            }
            part.texture = white;
        }
        parts.push_back(std::move(part));
    }
    // The pixels are in the textures: the decoded pictures go.
    pictures->clear();
}

void releaseSceneModelParts()
{
    if (!ownTextures.empty()) glDeleteTextures(GLsizei(ownTextures.size()), ownTextures.data());
    ownTextures.clear();
    parts.clear();
}

void drawSceneModelParts(GlGeomMesh& mesh, const std::function<void(size_t part)>& beforePart)
{
    const bool wholeModelPicture = !replacedPicture(modelTexture).empty();
    for (size_t i = 0; i < parts.size(); ++i) {
        // Part 0's material is the row's, loaded already for the model's draw.
        if (i > 0) parts[i].material.LoadIntoAttribs();
        glBindTexture(GL_TEXTURE_2D, wholeModelPicture ? textureIds[modelTexture] : parts[i].texture);
        // Called after the material and texture are set, so the callback can still override them
        // for this part.
        if (beforePart) beforePart(i);
        mesh.DrawRange(parts[i].firstIndex, parts[i].indexCount);
    }
}

// The parts and their textures forgotten, no GL call.
void resetModelPartsState()
{
    // The names are dropped undeleted, so a later release cannot delete textures that have the
    // same numbers in a new context.
    parts.clear();
    ownTextures.clear();
}

namespace {
const ResetRegistration registration("scene/ModelParts", resetModelPartsState);
}
