// The scene's model: an OBJ file standing on the floor (in the middle of the room at first),
// as the last row of the object table (modelObject), lit by the scene's lights with a material
// of its own.
#pragma once

#include <functional>
#include <string>

#include "scene/SceneObjects.h"

// Limits of the model's own scale (times the 3-unit box it is fitted to) and turn.
constexpr double minModelScale = 0.05;
constexpr double maxModelScale = 20.0;
constexpr double maxModelTurnDegrees = 180.0;

// What the model's row shows, besides its material (sceneObjects[modelObject].material).
struct SceneModelInfo {
    std::string file;       // the OBJ file, as a full path; empty while no model is loaded
    int triangles = 0;
    double scale = 1.0;        // times the fit into the 3-unit box, about its lowest centre
    double turnDegrees = 0.0;  // about the vertical axis, counter-clockwise seen from above
    double x = 0.0, z = 0.0;   // where its lowest centre stands on the floor (PanelClamp.h)
};
const SceneModelInfo& sceneModel();
// The model's draw (its row's), with beforePart called with each part's index before its range
// is drawn (the pixel inspector's pass tells the parts apart so).
void drawSceneModelByPart(const std::function<void(size_t part)>& beforePart);
inline bool sceneModelLoaded() { return !sceneModel().file.empty(); }

// Reads path with loadModel, within the call, and shows it in place of the current model (a
// load under way is cancelled first; startSceneModelLoad in SceneModelLoad.h loads off the
// frame loop): set on the floor, fitted to the 3-unit box, at scale 1, turn 0 and place
// (0, 0), each of the file's materials (the wall's start material where the .mtl sets
// nothing) drawn with its own map_Kd picture (else one white pixel) as a part of its own
// (ModelParts.h); the first part's material is the row's. A
// model that is refused leaves the scene as it was, after loadModel's message; true when shown.
// Prints "Model loaded: FILE (N triangles)." on success ("(1 triangle)" for one).
bool loadSceneModel(const std::string& path);
// What the latest load or removal said: "Model loaded: ...", loadModel's message or "Model
// removed: ..." (for the panel).
const std::string& lastSceneModelMessage();
// No model any more (its buffers released), and no load under way; prints "Model removed:
// FILE." when there was one.
void removeSceneModel();
// Scale, turn and place, clamped to their limits (a NaN keeps the value); the row's transform
// follows.
void setSceneModelScale(double scale);
void setSceneModelTurn(double degrees);
void setSceneModelPosition(double x, double z);
// The picture the model's first material names (map_Kd) beside it, or empty.
const std::string& sceneModelFilePicture();
// Releases the model's GL objects while the context still exists (and forgets the model);
// a load under way is cancelled.
void releaseSceneModel();

// The row's transform for the bounds as loaded, the scale, the turn and the place (x, z): the
// lowest centre ends at (x, 0, z). At scale 1, turn 0 and place (0, 0) the same matrix as
// LoadedModel::placement.
ModelTransform sceneModelTransform(const Vec3& boundsMin, const Vec3& boundsMax, double scale,
                                   double turnDegrees, double x, double z);
// No model, no message, the mesh's GL names forgotten without a GL call (registered as "scene/SceneModel").
void resetSceneModelState();
