// The model's row of the object table: loading, removing, scale, turn and place.
#include "scene/SceneModel.h"
#include "resets/ResetRegistry.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "geometry/GlGeomMesh.h"
#include "data/DataFiles.h"
#include "data/DisplayName.h"
#include "model/ObjModel.h"
#include "picture/TexturePicture.h"
#include "render/Console.h"
#include "render/VertexAttribs.h"
#include "scene/ObjectPictures.h"
#include "scene/PanelClamp.h"
#include "scene/SceneObjects.h"
#include "scene/Textures.h"

namespace {

const double pi = 3.141592653589793;

GlGeomMesh modelMesh;
SceneModelInfo info;
Vec3 boundsMin, boundsMax;
std::string filePicture;
std::string lastMessage;

// A learner's file may wind its faces either way: both sides are drawn, whatever C has set for
// the demo's objects, and culling is left as it was.
void drawModel()
{
    const bool culling = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
    if (culling) glDisable(GL_CULL_FACE);
    modelMesh.Draw();
    if (culling) glEnable(GL_CULL_FACE);
}

void placeModel()
{
    sceneObjects[modelObject].model =
        sceneModelTransform(boundsMin, boundsMax, info.scale, info.turnDegrees, info.x, info.z);
}

}  // namespace

const SceneModelInfo& sceneModel() { return info; }

const std::string& sceneModelFilePicture() { return filePicture; }

const std::string& lastSceneModelMessage() { return lastMessage; }

ModelTransform sceneModelTransform(const Vec3& lo, const Vec3& hi, double scale, double turnDegrees,
                                   double x, double z)
{
    // As modelPlacement: the largest extent becomes the box's edge, the lowest centre the origin.
    const double extent = std::fmax(hi.x - lo.x, std::fmax(hi.y - lo.y, hi.z - lo.z));
    const double s = (extent > 0.0 ? modelBoxSize / extent : 1.0) * scale;
    const double angle = turnDegrees * pi / 180.0;
    const double c = std::cos(angle), n = std::sin(angle);
    // The lowest centre, scaled, then turned about y: the translation that puts it at the
    // origin, and then at the place on the floor.
    const double cx = s * 0.5 * (lo.x + hi.x), cy = s * lo.y, cz = s * 0.5 * (lo.z + hi.z);
    ModelTransform t;
    t.translation = Vec3(x - (c * cx + n * cz), -cy, z - (-n * cx + c * cz));
    t.angle = angle;
    t.axis = Vec3(0, 1, 0);
    t.scale = Vec3(s, s, s);
    return t;
}

bool loadSceneModel(const std::string& path)
{
    LoadedModel loaded = loadModel(path, noModelObject.material);
    lastMessage = loaded.message;
    if (!loaded.ok) return false;  // loadModel has said why
    TexturePicture picture;
    if (!loaded.diffuseTexture.empty()) {
        GLint maxTextureSize = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
        picture = loadTexturePicture(loaded.diffuseTexture, maxTextureSize);
    }
    const int triangles = loaded.TriangleCount();
    modelMesh.SetMesh(std::move(loaded.vertices), std::move(loaded.indices));
    modelMesh.BuildBuffers(attribPosition, attribNormal, attribTexCoords);

    glActiveTexture(GL_TEXTURE0);
    // A picture that does not load is said by its reader; the model is then drawn untextured.
    if (picture.Loaded()) uploadTexture(textureIds[modelTexture], picture);
    else uploadWhitePixel(textureIds[modelTexture]);
    filePicture = picture.Loaded() ? loaded.diffuseTexture : std::string();
    forgetReplacedPicture(modelTexture);

    info = SceneModelInfo{absoluteFileName(path), triangles, 1.0, 0.0, 0.0, 0.0};
    boundsMin = loaded.boundsMin;
    boundsMax = loaded.boundsMax;
    SceneObject& row = sceneObjects[modelObject];
    row = noModelObject;
    row.draw = drawModel;
    row.material = loaded.material;
    placeModel();
    lastMessage = "Model loaded: " + displayName(path) + " (" + std::to_string(triangles) +
                  (triangles == 1 ? " triangle)." : " triangles).");
    consolePrint("%s\n", lastMessage.c_str());
    return true;
}

void removeSceneModel()
{
    if (!sceneModelLoaded()) return;
    const std::string name = displayName(info.file);
    releaseSceneModel();
    lastMessage = "Model removed: " + name + ".";
    consolePrint("%s\n", lastMessage.c_str());
    glActiveTexture(GL_TEXTURE0);
    uploadWhitePixel(textureIds[modelTexture]);
}

void releaseSceneModel()
{
    modelMesh.SetMesh({}, {});
    modelMesh.Release();
    info = SceneModelInfo{};
    filePicture.clear();
    forgetReplacedPicture(modelTexture);
    sceneObjects[modelObject] = noModelObject;
}

void setSceneModelScale(double scale)
{
    if (!(scale == scale)) return;  // NaN keeps the scale
    info.scale = std::min(std::max(scale, minModelScale), maxModelScale);
    placeModel();
}

void setSceneModelTurn(double degrees)
{
    if (!(degrees == degrees)) return;
    info.turnDegrees = std::min(std::max(degrees, -maxModelTurnDegrees), maxModelTurnDegrees);
    placeModel();
}

void setSceneModelPosition(double x, double z)
{
    info.x = panelClampModelPosition(x, info.x);
    info.z = panelClampModelPosition(z, info.z);
    placeModel();
}

void resetSceneModelState()
{
    modelMesh.SetMesh({}, {});
    modelMesh.Forget();
    info = SceneModelInfo{};
    boundsMin = boundsMax = Vec3{};
    filePicture.clear();
    lastMessage.clear();
}

namespace {
const ResetRegistration registration("scene/SceneModel", resetSceneModelState);
}
