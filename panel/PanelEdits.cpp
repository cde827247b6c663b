// The lighting panel's edits, through the records and loaders the keys use.
#include "panel/PanelEdits.h"

#include "render/SharedState.h"
#include "scene/SceneControls.h"
#include "scene/SceneLights.h"
#include "scene/SceneObjects.h"
#include "scene/SceneSetup.h"

namespace {

// Returns a reference into globalLighting, so the caller writes the record itself. The last case
// leaves the switch for the final return, which gives every path a flag to refer to.
bool& globalFlag(GlobalSwitch which)
{
    switch (which) {
    case GlobalSwitch::Emissive: return globalLighting.EnableEmissive;
    case GlobalSwitch::Ambient: return globalLighting.EnableAmbient;
    case GlobalSwitch::Diffuse: return globalLighting.EnableDiffuse;
    case GlobalSwitch::Specular: return globalLighting.EnableSpecular;
    case GlobalSwitch::LocalViewer: return globalLighting.LocalViewer;
    case GlobalSwitch::HalfwayVector: break;
    }
    return globalLighting.UseHalfwayVector;
}

// The reference lets editLightColour read the old colour and store the new one through the same
// name; a returned copy would lose the edit.
Vec3& lightColour(phLightData& light, LightColour which)
{
    switch (which) {
    case LightColour::Ambient: return light.AmbientColor;
    case LightColour::Diffuse: return light.DiffuseColor;
    case LightColour::Specular: break;
    }
    return light.SpecularColor;
}

Vec3& materialColour(phMaterialData& material, MaterialColour which)
{
    switch (which) {
    case MaterialColour::Emissive: return material.EmissiveColor;
    case MaterialColour::Ambient: return material.AmbientColor;
    case MaterialColour::Diffuse: return material.DiffuseColor;
    case MaterialColour::Specular: break;
    }
    return material.SpecularColor;
}

// The count is asked for on each call because lights can be added and removed; an index that was
// valid before a removal may no longer be.
bool validLight(int light) { return light >= 0 && light < sceneLightCount(); }

// Does no range check: callers must have passed validLight first.
Vec3& worldPosition(int light) { return sceneLightTable[light].worldPosition; }

}  // namespace

void editGlobalSwitch(GlobalSwitch which, bool on)
{
    // The flag is stored before LoadIntoUbo, so that the load sees the new value.
    globalFlag(which) = on;
    globalLighting.LoadIntoUbo();
}

void editGlobalAmbient(const Vec3& colour)
{
    // The colour being replaced is also the fallback: a NaN component keeps its present value
    // while the other two still change.
    globalLighting.GlobalAmbientColor = panelClampColour(colour, globalLighting.GlobalAmbientColor);
    globalLighting.LoadIntoUbo();
}

int editAddLight(LightKind kind) { return addSceneLight(kind); }

bool editRemoveLight(int light) { return removeSceneLight(light); }

bool editLightKind(int light, LightKind kind) { return setSceneLightKind(light, kind); }

void editLightEnabled(int light, bool on)
{
    if (!validLight(light)) return;
    sceneLights[light].IsEnabled = on;
    updateLights();
}

void editLightAttenuated(int light, bool on)
{
    if (!validLight(light)) return;
    sceneLights[light].IsAttenuated = on;
    updateLights();
}

void editLightPosition(int light, const Vec3& world)
{
    if (!validLight(light)) return;
    // The world position lives in sceneLightTable, not in the phLightData record. The reference is
    // both the previous value and the target, and updateLights runs once the new one is in place.
    Vec3& position = worldPosition(light);
    position = panelClampPosition(world, position);
    updateLights();
}

void editLightColour(int light, LightColour which, const Vec3& colour)
{
    if (!validLight(light)) return;
    Vec3& c = lightColour(sceneLights[light], which);
    c = panelClampColour(colour, c);
    updateLights();
}

void editLightAttenuation(int light, const PanelAttenuation& attenuation)
{
    if (!validLight(light)) return;
    phLightData& l = sceneLights[light];
    // The three values are clamped together against the light's present ones, so a NaN in one
    // field leaves that field as it was, within its range, without blocking the others.
    const PanelAttenuation a = panelClampAttenuation(attenuation, lightAttenuation(light));
    l.ConstantAttenuation = a.constant;
    l.LinearAttenuation = a.linear;
    l.QuadraticAttenuation = a.quadratic;
    updateLights();
}

void editLightDirection(int light, const Vec3& world)
{
    if (!validLight(light)) return;
    Vec3& direction = sceneLightTable[light].worldDirection;
    // A direction that is too short after clamping leaves the old one standing; updateLights still
    // runs.
    direction = panelClampDirection(world, direction);
    updateLights();
}

void editSpotCutoffDegrees(int light, double degrees)
{
    if (!validLight(light)) return;
    phLightData& spot = sceneLights[light];
    // The record holds a cosine but the limits are in degrees, so the old value is converted for
    // use as the fallback. Typing 120 gives 90 degrees and a cosine of about 0; typing NaN over a
    // cosine of 0.5 falls back to 60 degrees, which is stored as 0.5 again.
    const double previous = panelSpotCutoffDegrees(spot.SpotCosCutoff);
    spot.SpotCosCutoff = panelSpotCosCutoff(panelClampSpotCutoffDegrees(degrees, previous));
    updateLights();
}

void editSpotExponent(int light, float exponent)
{
    if (!validLight(light)) return;
    phLightData& spot = sceneLights[light];
    spot.SpotExponent = panelClampExponent(exponent, spot.SpotExponent);
    updateLights();
}

Vec3 lightWorldPosition(int light)
{
    return validLight(light) ? worldPosition(light) : Vec3(0, 0, 0);
}

Vec3 lightWorldDirection(int light)
{
    // An invalid index gets a unit vector along -z rather than zero, so the result still has an
    // axis.
    return validLight(light) ? sceneLightTable[light].worldDirection : Vec3(0, 0, -1);
}

PanelAttenuation lightAttenuation(int light)
{
    // Constant 1 with no linear or quadratic part makes the divisor 1 at any distance, which is no
    // attenuation.
    if (!validLight(light)) return PanelAttenuation{1.0f, 0.0f, 0.0f};
    const phLightData& l = sceneLights[light];
    return PanelAttenuation{l.ConstantAttenuation, l.LinearAttenuation, l.QuadraticAttenuation};
}

void editMaterialColour(phMaterialData& material, MaterialColour which, const Vec3& colour)
{
    // Works on whichever material the caller passes and changes only that record: unlike the light
    // edits, no update call follows.
    Vec3& c = materialColour(material, which);
    c = panelClampColour(colour, c);
}

void editMaterialShininess(phMaterialData& material, float exponent)
{
    material.SpecularExponent = panelClampExponent(exponent, material.SpecularExponent);
}

void editMaterialTwoSided(phMaterialData& material, bool on) { material.MaterialFlag = on; }

void editCopyMaterialToAll(int object)
{
    if (object < 0 || object >= sceneObjectCount) return;
    // Copied by value because the loop also writes to the source object; that object simply gets
    // its own values back. Later edits to one material do not reach the others.
    const phMaterialData copied = sceneObjects[object].material;
    for (SceneObject& o : sceneObjects) o.material = copied;
}

void editMeshResolution(int n) { setMeshResolution(n); }

// The run flag is set directly, while the rate goes through setAnimationRate; neither call changes
// the other's setting here.
void editAnimationRun(bool run) { runAnimation = run; }

void editAnimationRate(double rate) { setAnimationRate(rate); }

void editWireframe(bool on) { setWireframeMode(on); }

void editCulling(bool on) { setCullBackFaces(on); }

void editHideObjects(bool hide) { hideSceneObjects = hide; }
