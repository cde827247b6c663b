// Replacing an object's texture with a picture file, and putting the start picture back.
#include "scene/ObjectPictures.h"
#include "resets/ResetRegistry.h"

#include <GL/glew.h>

#include <cctype>

#include "data/DataFiles.h"
#include "picture/TexturePicture.h"
#include "render/Console.h"
#include "scene/SceneObjects.h"

namespace {

// The path per slot of the picture that replaced its start texture, empty while the start texture
// is in place. setSlotPicture fills it only after an upload, and restoreStartPictures reads it to
// find the slots to put back.
std::string replaced[textureSlotCount];

// Asks GL, so a context must be current; 0 remains if the query writes nothing.
GLint maxTextureSize()
{
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

}  // namespace

// The first letter alone decides: "ripple disc" becomes "the ripple disc". The cast keeps bytes
// above 127 in the range isupper accepts.
std::string objectInSentence(int object)
{
    const std::string name = sceneObjects[object].name;
    // Proper names (Earth, Jupiter) take no article.
    return std::isupper(static_cast<unsigned char>(name[0])) ? name : "the " + name;
}

bool setSlotPicture(TextureSlot slot, const std::string& path)
{
    // Read before any GL call or record changes, so that a refusal can return with both untouched.
    const TexturePicture picture = loadTexturePicture(path, maxTextureSize());
    if (!picture.Loaded()) return false;  // the reader has said why
    glActiveTexture(GL_TEXTURE0);
    uploadTexture(textureIds[slot], picture);
    replaced[slot] = absoluteFileName(path);
    return true;
}

// The record belongs to the slot, not the row: the cylinder's side and caps have separate slots,
// so a picture for one leaves the other alone.
bool setObjectPicture(int object, const std::string& path)
{
    return setSlotPicture(sceneObjects[object].texture, path);
}

const std::string& replacedPicture(TextureSlot slot) { return replaced[slot]; }

void restoreStartPicture(TextureSlot slot)
{
    replaced[slot].clear();
    glActiveTexture(GL_TEXTURE0);
    if (slot != modelTexture) {
        uploadTexture(textureIds[slot], loadTexturePicture(findTexturePicture(textureFiles[slot]), maxTextureSize()));
        return;
    }
    // The model's parts draw with their own textures again; the slot waits for the next picture.
    uploadWhitePixel(textureIds[slot]);
}

void forgetReplacedPicture(TextureSlot slot) { replaced[slot].clear(); }

void restoreStartPictures()
{
    // Slots without a record are skipped, so their files are not read again; a second call finds
    // nothing to do.
    for (int slot = 0; slot < textureSlotCount; slot++)
        if (!replaced[slot].empty()) restoreStartPicture(static_cast<TextureSlot>(slot));
}

void resetObjectPicturesState()
{
    for (std::string& path : replaced) path.clear();
}

namespace {
const ResetRegistration registration("scene/ObjectPictures", resetObjectPicturesState);
}
