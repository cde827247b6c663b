// The lighting panel's edits: each clamps the value, changes the record the keys change and
// hands it to the GPU through the same loader the keys use.
#pragma once

#include "lighting/phLightingRecords.h"
#include "math/Vec3.h"
#include "panel/PanelClamp.h"

enum class GlobalSwitch { Emissive, Ambient, Diffuse, Specular, LocalViewer };
enum class LightColour { Ambient, Diffuse, Specular };
enum class MaterialColour { Emissive, Ambient, Diffuse, Specular };

// Index of the spot light in sceneLights; lights 0 to 2 are the point lights.
constexpr int panelSpotLight = 3;

// globalLighting, then phGlobalData::LoadIntoUbo.
void editGlobalSwitch(GlobalSwitch which, bool on);
void editGlobalAmbient(const Vec3& colour);

// sceneLights[light] (0 to 3), then updateLights, which reloads all four lights.
void editLightEnabled(int light, bool on);
void editLightAttenuated(int light, bool on);
// The light's world position (the spot light's too); updateLights puts it into eye space.
void editLightPosition(int light, const Vec3& world);
void editLightColour(int light, LightColour which, const Vec3& colour);
void editLightAttenuation(int light, const PanelAttenuation& attenuation);
// The spot light's world direction; updateLights turns and normalises it.
void editSpotDirection(const Vec3& world);
void editSpotCutoffDegrees(double degrees);
void editSpotExponent(float exponent);
// Current values as the panel shows them.
Vec3 lightWorldPosition(int light);
PanelAttenuation lightAttenuation(int light);

// floorMaterial or wallMaterial; the scene loads them with LoadIntoAttribs at every draw.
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
