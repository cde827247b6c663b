// The light tables, their changes, the lights' eye-space update and the light markers.
#include "scene/SceneLights.h"
#include "resets/ResetRegistry.h"

#include <GL/glew.h>

#include <iterator>

#include "render/ViewMatrix.h"
#include "scene/ModelviewUpload.h"

namespace {

// A light that is on, with these colours and, for a spot, this cone.
phLightData lightValues(const Vec3& ambient, const Vec3& diffuse, const Vec3& specular,
                        float spotCosCutoff = 0.0f, float spotExponent = 0.0f)
{
    // Members not set here keep phLightData's defaults. The two kind flags are set later by
    // useRow, and the eye-space vectors by updateLights.
    phLightData l;
    l.IsEnabled = true;
    l.AmbientColor = ambient;
    l.DiffuseColor = diffuse;
    l.SpecularColor = specular;
    l.SpotCosCutoff = spotCosCutoff;
    l.SpotExponent = spotExponent;
    return l;
}

// These stand above startLights because objects at namespace scope in one file are initialised in
// order, and that table copies them.
const Vec3 down(0, -1, 0);
const Vec3 black(0, 0, 0);

}  // namespace

// A light added from the panel: one of each kind, placed in the room, mid-grey.
StartLight newSceneLight(LightKind kind)
{
    const Vec3 grey(0.5, 0.5, 0.5);
    switch (kind) {
    case LightKind::Point: break;
    case LightKind::Directional:
        // Lighting ignores a directional light's position, but the row keeps one, so changing the
        // light to a point or spot later puts it at (0, 7, 0).
        return {{kind, lightKindName(kind), false, Vec3(0, 7, 0), Vec3(-0.5, -1, -0.5)},
                lightValues(black, Vec3(0.3, 0.3, 0.3), Vec3(0.3, 0.3, 0.3))};
    case LightKind::Spot:
        // A cosine of 0.95 is a half-angle of about 18 degrees. The direction need not have unit
        // length, as updateLights normalises it.
        return {{kind, lightKindName(kind), false, Vec3(0, 6, 4), Vec3(0, -1, -0.5)},
                lightValues(black, grey, grey, 0.95f, 1.0f)};
    }
    return {{kind, lightKindName(kind), true, Vec3(0, 4, 2), down}, lightValues(black, grey, grey)};
}

namespace {

// Elements 0 to lightCount - 1 of both light arrays are in use, and those above hold default
// values. Whatever changes the count keeps this so and copies it to NumLights.
int lightCount = 0;

bool validLight(int light) { return light >= 0 && light < lightCount; }

void useRow(int i, const StartLight& row)
{
    sceneLightTable[i] = row.light;
    sceneLights[i] = row.values;
    // The flags come from the row's kind, whatever the given values hold, so the record cannot
    // disagree with the table.
    sceneLights[i].IsSpotLight = row.light.kind == LightKind::Spot;
    sceneLights[i].IsDirectional = row.light.kind == LightKind::Directional;
}

// NumLights follows the table; the global record and every light go to the buffer.
void loadTable()
{
    // The count is set before the global record is loaded. updateLights stops at lightCount, so a
    // caller that empties an element has to load that element itself.
    globalLighting.NumLights = lightCount;
    globalLighting.LoadIntoUbo();
    updateLights();
}

}  // namespace

// Three coloured point lights above the scene and a white spot light aimed down and back.
const StartLight startLights[] = {
    {{LightKind::Point, "left point", true, Vec3(-5, 7, 0), down},
     lightValues(Vec3(0.2, 0.2, 0.2), Vec3(0.8, 0.8, 0.8), Vec3(0.9, 0.9, 0.9))},
    {{LightKind::Point, "middle point", true, Vec3(0, 7, 0), down},
     lightValues(Vec3(0.4, 0.4, 0.13), Vec3(0.7, 0.7, 0.2), Vec3(0.7, 0.7, 0.0))},
    {{LightKind::Point, "right point", true, Vec3(5, 7, 0), down},
     lightValues(Vec3(0.0, 0.4, 0.4), Vec3(0.3, 0.5, 0.5), Vec3(0.6, 0.8, 0.8))},
    {{LightKind::Spot, "spot", false, Vec3(0, 6, 4), Vec3(0, -1, -0.5)},
     lightValues(black, Vec3(0.6, 0.6, 0.6), black, 0.95f, 1.0f)},
};
const int startLightCount = static_cast<int>(std::size(startLights));
// resetSceneLightsState copies the start rows without a bounds check and relies on this.
static_assert(std::size(startLights) <= phMaxLights, "more start lights than the light array holds");

phGlobalData globalLighting;
GlGeomSphere markerSphere(10, 10);

phGlobalData startGlobalLighting()
{
    phGlobalData global;
    global.GlobalAmbientColor.Set(0.1, 0.1, 0.1);
    global.NumLights = startLightCount;
    return global;
}

// Two parallel arrays: index i is the same light in both. The table holds its kind, label and
// world-space vectors; the record holds its colours, numbers and the eye-space vectors derived
// from the table.
phLightData sceneLights[phMaxLights];
SceneLight sceneLightTable[phMaxLights];

int sceneLightCount() { return lightCount; }

const char* lightKindName(LightKind kind)
{
    switch (kind) {
    case LightKind::Point: break;
    case LightKind::Directional: return "directional";
    case LightKind::Spot: return "spot";
    }
    return "point";
}

std::string sceneLightTitle(int light)
{
    if (!validLight(light)) return std::string();
    // Titles count from 1, so index 0 reads "Light 1: left point" at the start.
    return "Light " + std::to_string(light + 1) + ": " + sceneLightTable[light].label;
}

void resetSceneLightsState()
{
    // Every element goes back to its defaults before the start rows are copied in, so nothing of
    // an added light remains. Only the records in memory are set here; no buffer is loaded.
    for (int i = 0; i < phMaxLights; i++) {
        sceneLightTable[i] = SceneLight{};
        sceneLights[i] = phLightData{};
    }
    for (int i = 0; i < startLightCount; i++) useRow(i, startLights[i]);
    lightCount = startLightCount;
    globalLighting.NumLights = lightCount;
}

void setSceneLights(const StartLight* rows, int count)
{
    // A negative count becomes 0 and one above phMaxLights is cut to it. rows must hold at least
    // that many entries, and is not read when the count is 0.
    lightCount = count < 0 ? 0 : count > phMaxLights ? phMaxLights : count;
    for (int i = 0; i < phMaxLights; i++) {
        if (i < lightCount) {
            useRow(i, rows[i]);
            continue;
        }
        sceneLightTable[i] = SceneLight{};
        sceneLights[i] = phLightData{};
        // Loaded here because loadTable only reaches the lights in use; otherwise the buffer would
        // keep the old light in this element.
        sceneLights[i].LoadIntoUbo(i);
    }
    loadTable();
}

int addSceneLight(LightKind kind)
{
    if (lightCount >= phMaxLights) return -1;
    // i is the old count, which is the first free element: with 4 lights held, the new one gets
    // index 4 and the count becomes 5.
    const int i = lightCount++;
    useRow(i, newSceneLight(kind));
    loadTable();
    return i;
}

bool removeSceneLight(int light)
{
    if (!validLight(light)) return false;
    // Closes the gap in both arrays together. Removing light 1 of 4 moves 2 to 1 and 3 to 2 and
    // leaves element 3 to be cleared, so an index above the removed light that a caller still
    // holds is one too high afterwards.
    for (int i = light; i + 1 < lightCount; i++) {
        sceneLightTable[i] = sceneLightTable[i + 1];
        sceneLights[i] = sceneLights[i + 1];
    }
    lightCount--;
    // The element that fell out of use holds a light that is off, not the old last light.
    sceneLightTable[lightCount] = SceneLight{};
    sceneLights[lightCount] = phLightData{};
    sceneLights[lightCount].LoadIntoUbo(lightCount);
    loadTable();
    return true;
}

bool setSceneLightKind(int light, LightKind kind)
{
    if (!validLight(light)) return false;
    SceneLight& row = sceneLightTable[light];
    phLightData& record = sceneLights[light];
    row.kind = kind;
    row.label = lightKindName(kind);
    row.hasMarker = kind == LightKind::Point;
    record.IsSpotLight = kind == LightKind::Spot;
    record.IsDirectional = kind == LightKind::Directional;
    // A cosine of 0 is what lightValues gives a light without a cone, so such a light takes the
    // new spot's 0.95 and exponent 1. A light that already has a cone keeps it, for instance when
    // it goes from spot to point and back.
    if (kind == LightKind::Spot && record.SpotCosCutoff == 0.0f) {
        const phLightData spot = newSceneLight(LightKind::Spot).values;
        record.SpotCosCutoff = spot.SpotCosCutoff;
        record.SpotExponent = spot.SpotExponent;
    }
    loadTable();
    return true;
}

// Point and spot lights get their eye-space position, spot lights their eye-space unit axis;
// a directional light's Position is the unit eye-space direction towards it.
void updateLights()
{
    // Reads viewMatrix as it is now, so this has to run again after the view changes as well as
    // after an edit to a row.
    for (int i = 0; i < lightCount; i++) {
        const SceneLight& row = sceneLightTable[i];
        phLightData& light = sceneLights[i];
        light.IsSpotLight = row.kind == LightKind::Spot;
        light.IsDirectional = row.kind == LightKind::Directional;
        if (row.kind == LightKind::Directional) {
            // The row says where the light shines and Position has to point back at it, hence the
            // sign change: with an identity view, (0, -1, 0) becomes (0, 1, 0).
            light.Position = viewMatrix.TransformDirection(row.worldDirection);
            light.Position.Normalize();
            light.Position = Vec3(-light.Position.x, -light.Position.y, -light.Position.z);
        } else {
            light.Position = viewMatrix.TransformPoint(row.worldPosition);
        }
        if (row.kind == LightKind::Spot) {
            light.SpotDirection = viewMatrix.TransformDirection(row.worldDirection);
            light.SpotDirection.Normalize();
        } else {
            // Puts the default axis back, so a light that was a spot does not keep its old one.
            light.SpotDirection = phLightData{}.SpotDirection;
        }
        light.LoadIntoUbo(i);
    }
}

// A marker shows its light's diffuse colour as pure emission: every other term is zero.
void drawLightMarkers()
{
    for (int i = 0; i < lightCount; i++) {
        const SceneLight& row = sceneLightTable[i];
        const phLightData& light = sceneLights[i];
        if (!row.hasMarker || !light.IsEnabled) continue;

        // A fresh copy for each marker, so that one light's translation does not add to the next.
        Mat4 modelview = viewMatrix;
        modelview.Translate(row.worldPosition.x, row.worldPosition.y, row.worldPosition.z);
        // Scaling after the translation shrinks only the sphere. The other way round, a light at
        // (5, 7, 0) would have its marker at (1, 1.4, 0).
        modelview.Scale(0.2);
        sendModelviewMatrix(modelview);

        phMaterialData glow;
        glow.EmissiveColor = light.DiffuseColor;
        glow.LoadIntoAttribs();

        markerSphere.Draw();
    }
}

namespace {
// Constructed during static initialisation, and placed last so that the arrays, the start rows and
// globalLighting, which the reset function uses, are constructed before it.
const ResetRegistration registration("scene/SceneLights", resetSceneLightsState);
}
