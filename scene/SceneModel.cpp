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
#include "math/Pi.h"
#include "model/ObjModel.h"
#include "render/ChangeCount.h"
#include "render/Console.h"
#include "render/VertexAttribs.h"
#include "scene/ModelParts.h"
#include "scene/ObjectPictures.h"
#include "scene/PanelClamp.h"
#include "scene/SceneModelLoad.h"
#include "scene/SceneModelShow.h"
#include "scene/SceneObjects.h"
#include "scene/Textures.h"

namespace {

GlGeomMesh modelMesh;
SceneModelInfo info;
Vec3 boundsMin, boundsMax;
std::string lastMessage;

// A learner's file may wind its faces either way: both sides are drawn, whatever C has set for
// the demo's objects, and culling is left as it was.
void drawModel() { drawSceneModelByPart({}); }

void placeModel()
{
    sceneObjects[modelObject].model =
        sceneModelTransform(boundsMin, boundsMax, info.scale, info.turnDegrees, info.x, info.z);
}

}  // namespace

const SceneModelInfo& sceneModel() { return info; }

void drawSceneModelByPart(const std::function<void(size_t part)>& beforePart)
{
    const bool culling = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
    if (culling) glDisable(GL_CULL_FACE);
    drawSceneModelParts(modelMesh, beforePart);
    if (culling) glEnable(GL_CULL_FACE);
}

const std::string& sceneModelFilePicture()
{
    static const std::string none;
    return sceneModelParts().empty() ? none : sceneModelParts()[0].picture;
}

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
    cancelSceneModelLoad();
    LoadedModel loaded = loadModel(path, noModelObject.material);
    lastMessage = loaded.message;
    if (!loaded.ok) return false;  // loadModel has said why
    GlGeomMesh mesh;
    mesh.SetMesh(std::move(loaded.vertices), std::move(loaded.indices));
    mesh.BuildBuffers(attribPosition, attribNormal, attribTexCoords);
    showSceneModel(path, loaded, mesh);
    return true;
}

void refuseSceneModel(const LoadedModel& refused) { lastMessage = refused.message; }

void showSceneModel(const std::string& path, const LoadedModel& loaded, GlGeomMesh& mesh,
                    std::vector<TexturePicture>* pictures)
{
    noteSceneChange();
    const int triangles = mesh.IndexCount() / 3;
    modelMesh.Swap(mesh);
    mesh.Release();
    mesh.SetMesh({}, {});

    // A learner's file may wind its faces either way: every material starts with two-sided
    // lighting, a back face lit as the side the viewer sees.
    std::vector<ModelPart> parts = loaded.parts;
    for (ModelPart& part : parts) part.material.MaterialFlag = true;
    // Each part's own texture; the model's slot holds only a picture chosen for the whole model.
    setSceneModelParts(parts, path, pictures);
    restoreStartPicture(modelTexture);

    info = SceneModelInfo{absoluteFileName(path), triangles, 1.0, 0.0, 0.0, 0.0};
    boundsMin = loaded.boundsMin;
    boundsMax = loaded.boundsMax;
    SceneObject& row = sceneObjects[modelObject];
    row = noModelObject;
    row.draw = drawModel;
    row.material = parts.empty() ? noModelObject.material : parts[0].material;
    placeModel();
    lastMessage = "Model loaded: " + displayName(path) + " (" + std::to_string(triangles) +
                  (triangles == 1 ? " triangle)." : " triangles).");
    consolePrint("%s\n", lastMessage.c_str());
}

void removeSceneModel()
{
    noteSceneChange();
    cancelSceneModelLoad();
    if (!sceneModelLoaded()) return;
    const std::string name = displayName(info.file);
    releaseSceneModel();
    lastMessage = "Model removed: " + name + ".";
    consolePrint("%s\n", lastMessage.c_str());
    restoreStartPicture(modelTexture);
}

void releaseSceneModel()
{
    cancelSceneModelLoad();
    modelMesh.SetMesh({}, {});
    modelMesh.Release();
    info = SceneModelInfo{};
    releaseSceneModelParts();
    forgetReplacedPicture(modelTexture);
    sceneObjects[modelObject] = noModelObject;
}

void setSceneModelScale(double scale)
{
    noteSceneChange();
    if (!(scale == scale)) return;  // NaN keeps the scale
    info.scale = std::min(std::max(scale, minModelScale), maxModelScale);
    placeModel();
}

void setSceneModelTurn(double degrees)
{
    noteSceneChange();
    if (!(degrees == degrees)) return;
    info.turnDegrees = std::min(std::max(degrees, -maxModelTurnDegrees), maxModelTurnDegrees);
    placeModel();
}

void setSceneModelPosition(double x, double z)
{
    noteSceneChange();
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
    lastMessage.clear();
}

namespace {
const ResetRegistration registration("scene/SceneModel", resetSceneModelState);
}
