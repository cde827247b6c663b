// The lighting panel's edits: each clamps the value, changes the record the keys change and
// hands it to the GPU through the same loader the keys use.
#pragma once

#include "lighting/phLightingRecords.h"
#include "math/Vec3.h"
#include "panel/PanelClamp.h"

enum class GlobalSwitch { Emissive, Ambient, Diffuse, Specular, LocalViewer };
enum class LightColour { Ambient, Diffuse, Specular };
enum class MaterialColour { Emissive, Ambient, Diffuse, Specular };

// globalLighting, then phGlobalData::LoadIntoUbo.
void editGlobalSwitch(GlobalSwitch which, bool on);
void editGlobalAmbient(const Vec3& colour);

// sceneLights[light] (0 to sceneLightCount() - 1; others are ignored), then updateLights,
// which reloads every light of the table.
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

// An object's material (sceneObjects); the scene loads it with LoadIntoAttribs at every draw.
// An edit of wallMaterial, the panel's "Wall material", goes to every object that starts with
// the wall's values too: the ripple disc, the spheres and the cylinder's side and caps.
void editMaterialColour(phMaterialData& material, MaterialColour which, const Vec3& colour);
void editMaterialShininess(phMaterialData& material, float exponent);

// The display and animation state of the keys M, R, F, W, C and Q, through the same scene
// controls (setMeshResolution, setAnimationRate, setWireframeMode, setCullBackFaces), which
// keep the resolution and the rate within their bounds.
void editMeshResolution(int n);
void editAnimationRun(bool run);
void editAnimationRate(double rate);
void editWireframe(bool on);
void editCulling(bool on);
void editHideObjects(bool hide);
