// The scene's edits: each changes its record, loads it and counts the change.
#include "scene/SceneEdits.h"

#include <algorithm>
#include <cmath>

#include "render/ChangeCount.h"
#include "render/SharedState.h"
#include "scene/ModelParts.h"
#include "scene/SceneControls.h"
#include "scene/SceneLightMembers.h"
#include "scene/SceneLights.h"
#include "scene/SceneObjects.h"

namespace {

// Returns a reference into globalLighting, so one mapping serves both the write in
// editGlobalSwitch and the read in globalSwitch. HalfwayVector leaves the switch and takes the
// last return, which gives every path a bool to refer to.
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

// Turns the colour into a member of the light table, so that editLightColour can go through
// editLightVector and get the same limits, index check and reload as any other vector.
phLightMember lightColourMember(LightColour which)
{
    switch (which) {
    case LightColour::Ambient: return phLightAmbientColor;
    case LightColour::Diffuse: return phLightDiffuseColor;
    case LightColour::Specular: break;
    }
    return phLightSpecularColor;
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

// Asks for the count at each call, because adding and removing lights changes it. An index equal
// to the count is already outside.
bool validLight(int light) { return light >= 0 && light < sceneLightCount(); }

Vec3& worldPosition(int light) { return sceneLightTable[light].worldPosition; }

}  // namespace

void editGlobalSwitch(GlobalSwitch which, bool on)
{
    // The record is changed before LoadIntoUbo; in the other order the buffer would receive the
    // old flag.
    globalFlag(which) = on;
    globalLighting.LoadIntoUbo();
    noteSceneChange();
}

bool globalSwitch(GlobalSwitch which) { return globalFlag(which); }

void editGlobalAmbient(const Vec3& colour)
{
    globalLighting.GlobalAmbientColor = panelClampColour(colour, globalLighting.GlobalAmbientColor);
    globalLighting.LoadIntoUbo();
    noteSceneChange();
}

void editGlobalLighting(const phGlobalData& global)
{
    // The assignment below replaces the whole record, so the count is saved first and put back
    // before the load. With 2 lights in the table and a given record that says 4, NumLights stays
    // 2.
    const int lights = globalLighting.NumLights;
    globalLighting = global;
    globalLighting.NumLights = lights;
    globalLighting.LoadIntoUbo();
    noteSceneChange();
}

int editAddLight(LightKind kind)
{
    // Counted ahead of the call so that its result can be returned directly; an attempt that gives
    // -1 on a full table counts too.
    noteSceneChange();
    return addSceneLight(kind);
}

bool editRemoveLight(int light)
{
    noteSceneChange();
    return removeSceneLight(light);
}

bool editLightKind(int light, LightKind kind)
{
    noteSceneChange();
    return setSceneLightKind(light, kind);
}

void editLightSwitch(int light, phLightMember m, bool on)
{
    // An index outside the table returns before a record is touched, a light is loaded or a change
    // is counted.
    if (!validLight(light)) return;
    setLightSwitch(sceneLights[light], m, on);
    updateLights();
    noteSceneChange();
}

void editLightVector(int light, phLightMember m, const Vec3& value)
{
    if (!validLight(light)) return;
    // Both the row and the record are passed because a colour is kept in the record and a world
    // position or direction in the row. updateLights then derives the eye-space vectors from the
    // row, so it has to come after this.
    setLightVector(sceneLightTable[light], sceneLights[light], m, value);
    updateLights();
    noteSceneChange();
}

void editLightNumber(int light, phLightMember m, double value)
{
    if (!validLight(light)) return;
    setLightNumber(sceneLights[light], m, value);
    updateLights();
    noteSceneChange();
}

// The setters by name only choose the member; the index check, the limits, the reload and the
// count happen in the general function they call.
void editLightEnabled(int light, bool on) { editLightSwitch(light, phLightIsEnabled, on); }

void editLightAttenuated(int light, bool on) { editLightSwitch(light, phLightIsAttenuated, on); }

void editLightPosition(int light, const Vec3& world) { editLightVector(light, phLightPosition, world); }

void editLightColour(int light, LightColour which, const Vec3& colour)
{
    editLightVector(light, lightColourMember(which), colour);
}

void editLightAttenuation(int light, const PanelAttenuation& attenuation)
{
    if (!validLight(light)) return;
    phLightData& l = sceneLights[light];
    // Writes the three numbers itself rather than calling editLightNumber three times, so the
    // lights are reloaded once and one change is counted.
    setLightNumber(l, phLightConstantAttenuation, attenuation.constant);
    setLightNumber(l, phLightLinearAttenuation, attenuation.linear);
    setLightNumber(l, phLightQuadraticAttenuation, attenuation.quadratic);
    updateLights();
    noteSceneChange();
}

void editLightDirection(int light, const Vec3& world) { editLightVector(light, phLightSpotDirection, world); }

void editSpotCutoffDegrees(int light, double degrees) { editLightNumber(light, phLightSpotCosCutoff, degrees); }

void editSpotExponent(int light, float exponent) { editLightNumber(light, phLightSpotExponent, exponent); }

Vec3 lightWorldPosition(int light)
{
    return validLight(light) ? worldPosition(light) : Vec3(0, 0, 0);
}

Vec3 lightWorldDirection(int light)
{
    // The fallback is a unit vector and not zero, so a caller that normalises it still has a
    // length to divide by.
    return validLight(light) ? sceneLightTable[light].worldDirection : Vec3(0, 0, -1);
}

PanelAttenuation lightAttenuation(int light)
{
    // Constant 1 with no linear or quadratic part stands for no fading: 1 / (1 + 0*d + 0*d*d) is 1
    // at every distance d.
    if (!validLight(light)) return PanelAttenuation{1.0f, 0.0f, 0.0f};
    const phLightData& l = sceneLights[light];
    return PanelAttenuation{l.ConstantAttenuation, l.LinearAttenuation, l.QuadraticAttenuation};
}

void editMaterialColour(phMaterialData& material, MaterialColour which, const Vec3& colour)
{
    // A reference, because the colour held now is both the fallback given to the clamp and the
    // place the result goes.
    Vec3& c = materialColour(material, which);
    c = panelClampColour(colour, c);
    noteSceneChange();
}

void editMaterialShininess(phMaterialData& material, float exponent)
{
    material.SpecularExponent = panelClampExponent(exponent, material.SpecularExponent);
    noteSceneChange();
}

void editMaterialTwoSided(phMaterialData& material, bool on)
{
    material.MaterialFlag = on;
    noteSceneChange();
}

void editCopyMaterialToAll(int object)
{
    if (object < 0 || object >= sceneObjectCount) return;
    // Taken by value: the loop below also writes the row the material came from.
    const phMaterialData copied = sceneObjects[object].material;
    // The model's row holds its first material; its other materials follow.
    for (SceneObject& o : sceneObjects) o.material = copied;
    // Starts at 1 because part 0 is the row's material, which the loop above has set. With no
    // parts, or one, nothing is left to do.
    for (size_t part = 1; part < sceneModelParts().size(); ++part) sceneModelPartMaterial(part) = copied;
    noteSceneChange();
}

void editCopyModelMaterialToAll(size_t part)
{
    const size_t parts = sceneModelParts().size();
    // part is unsigned, so this one comparison covers every bad index; a model without parts
    // returns here for any value.
    if (part >= parts) return;
    const phMaterialData copied = sceneModelPartMaterial(part);
    for (size_t p = 0; p < parts; ++p) sceneModelPartMaterial(p) = copied;
    noteSceneChange();
}

void editObjectMaterial(int object, const phMaterialData& material)
{
    if (object < 0 || object >= sceneObjectCount) return;
    sceneObjects[object].material = material;
    noteSceneChange();
}

// setMeshResolution counts the change itself, so nothing is counted here. The same holds for the
// rate, wireframe and culling edits below, which also just pass on to their scene control.
void editMeshResolution(int n) { setMeshResolution(n); }

void editAnimationRun(bool run)
{
    runAnimation = run;
    noteSceneChange();
}

void editAnimationRate(double rate) { setAnimationRate(rate); }

void editScaleAnimationRate(double factor) { scaleAnimationRate(factor); }

void editAnimationPhase(double phase)
{
    // Only NaN differs from itself. An infinite phase passes this test and becomes 0 below.
    if (phase != phase) return;
    // The fractional part, as the frames keep it; a tiny negative value would round up to 1.
    const double fraction = std::isfinite(phase) ? phase - std::floor(phase) : 0.0;
    // 2.25 gives 0.25 and -0.25 gives 0.75. For -1e-20 the floor is -1 and the difference rounds
    // to exactly 1.0, which is outside [0, 1) and so becomes 0.
    animationTime = fraction < 1.0 ? fraction : 0.0;
    noteSceneChange();
}

void editWireframe(bool on) { setWireframeMode(on); }

void editCulling(bool on) { setCullBackFaces(on); }

void editHideObjects(bool hide)
{
    hideSceneObjects = hide;
    noteSceneChange();
}

void editDisplaySettings(const DisplaySettings& settings)
{
    // Saved before the whole record is replaced, since a NaN divider falls back to the one in use;
    // std::clamp would let the NaN through.
    const double at = displaySettings.at;
    displaySettings = settings;
    displaySettings.at = settings.at == settings.at ? std::clamp(settings.at, minSplitAt, maxSplitAt) : at;
    noteSceneChange();
}
