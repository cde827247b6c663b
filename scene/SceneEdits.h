// The scene's edits: the one way the keys, the lighting panel, setups and the page change the
// records a user changes. Each clamps the value, changes the record, loads what it must (the
// uniform buffer, the lights) and counts a change (render/ChangeCount.h), so that no caller has
// to remember a loader. The model's placement has its setters in SceneModel.h, the pictures in
// ObjectPictures.h and the light table in SceneLights.h; they count a change as well.
#pragma once

#include <cstddef>

#include "display/DisplayView.h"
#include "lighting/phLightingRecords.h"
#include "math/Vec3.h"
#include "scene/PanelClamp.h"
#include "scene/SceneLights.h"

enum class GlobalSwitch { Emissive, Ambient, Diffuse, Specular, LocalViewer, HalfwayVector };
enum class LightColour { Ambient, Diffuse, Specular };
enum class MaterialColour { Emissive, Ambient, Diffuse, Specular };

// globalLighting, then phGlobalData::LoadIntoUbo.
void editGlobalSwitch(GlobalSwitch which, bool on);
bool globalSwitch(GlobalSwitch which);
void editGlobalAmbient(const Vec3& colour);
// Every member of the global record but NumLights, which the light table keeps (a setup's).
void editGlobalLighting(const phGlobalData& global);

// The light table (addSceneLight, removeSceneLight, setSceneLightKind), which keeps NumLights
// and the whole light array equal to it. Adding gives the new light's index, or -1 when the
// table already holds phMaxLights lights; removing and changing a kind give false for a light
// that does not exist.
int editAddLight(LightKind kind);
bool editRemoveLight(int light);
bool editLightKind(int light, LightKind kind);

// sceneLights[light] (0 to sceneLightCount() - 1; others are ignored), then updateLights,
// which reloads every light of the table.
// Any member by the member table, held to its limits (SceneLightMembers): a switch, a vector
// (a colour, the world position or direction) or a number (the cut-off in degrees).
void editLightSwitch(int light, phLightMember m, bool on);
void editLightVector(int light, phLightMember m, const Vec3& value);
void editLightNumber(int light, phLightMember m, double value);
// The same for the members by name.
void editLightEnabled(int light, bool on);
void editLightAttenuated(int light, bool on);
// The light's world position (the spot light's too); updateLights puts it into eye space.
void editLightPosition(int light, const Vec3& world);
void editLightColour(int light, LightColour which, const Vec3& colour);
void editLightAttenuation(int light, const PanelAttenuation& attenuation);
// A spot or directional light's world direction; updateLights turns and normalises it.
void editLightDirection(int light, const Vec3& world);
void editSpotCutoffDegrees(int light, double degrees);
void editSpotExponent(int light, float exponent);
// Current values as the panel shows them.
Vec3 lightWorldPosition(int light);
Vec3 lightWorldDirection(int light);
PanelAttenuation lightAttenuation(int light);

// An object's material (sceneObjects[i].material); the scene loads it with LoadIntoAttribs at
// that object's draw, so an edit changes that object alone.
void editMaterialColour(phMaterialData& material, MaterialColour which, const Vec3& colour);
void editMaterialShininess(phMaterialData& material, float exponent);
// MaterialFlag, which the shaders read as two-sided lighting: back faces lit with the normal
// reversed.
void editMaterialTwoSided(phMaterialData& material, bool on);
// Object's material (0 to sceneObjectCount - 1; others are ignored) copied to every object,
// every material of the model included.
void editCopyMaterialToAll(int object);
// The model's material part (others are ignored) copied to every material of the model.
void editCopyModelMaterialToAll(size_t part);
// Object's whole material (0 to sceneObjectCount - 1; others are ignored), as a setup gives it.
void editObjectMaterial(int object, const phMaterialData& material);

// The display and animation state of the keys M, R, F, W, C and Q, through the scene controls
// (setMeshResolution, setAnimationRate, scaleAnimationRate, setWireframeMode, setCullBackFaces),
// which keep the resolution and the rate within their bounds.
void editMeshResolution(int n);
void editAnimationRun(bool run);
void editAnimationRate(double rate);
void editScaleAnimationRate(double factor);
// The animation's phase, held in [0, 1) (a value outside wraps; NaN changes nothing).
void editAnimationPhase(double phase);
void editWireframe(bool on);
void editCulling(bool on);
void editHideObjects(bool hide);

// What the scene shows (display/DisplayView.h): the views and the split, the divider within
// its limits.
void editDisplaySettings(const DisplaySettings& settings);
