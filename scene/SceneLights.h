// The scene's lights as a table: the start lights, the live lights, updateLights and the markers.
#pragma once

#include <string>

#include "geometry/GlGeomSphere.h"
#include "lighting/LumaKit.h"
#include "lighting/phLightingRecords.h"
#include "math/Vec3.h"

enum class LightKind { Point, Directional, Spot };

// What a light is beyond its phLightData record: its kind, its name in the panel, whether it
// shows a marker ball, and where it is in the world. updateLights derives the record's
// eye-space Position and SpotDirection, IsSpotLight and IsDirectional from it.
struct SceneLight {
    LightKind kind = LightKind::Point;
    std::string label;       // e.g. "left point"; the panel shows "Light 1: left point"
    bool hasMarker = false;  // a glowing ball in its diffuse colour while it is on
    Vec3 worldPosition;      // point and spot lights
    Vec3 worldDirection;     // spot and directional lights: where the light goes, any length
};

// A start light: its row and its record's start values (colours, flags, spot values).
struct StartLight {
    SceneLight light;
    phLightData values;
};
// The lights the scene starts with, in order; their number lives only here.
extern const StartLight startLights[];
extern const int startLightCount;

// A light of that kind as the panel adds it: enabled, mid-grey, placed in the room.
StartLight newSceneLight(LightKind kind);

// The global lighting record: the switches, the global ambient colour and NumLights.
extern phGlobalData globalLighting;
// globalLighting as set-up gives it its values.
phGlobalData startGlobalLighting();
// The records the light array is loaded from: element i for row i of sceneLightTable, the
// first sceneLightCount() in use.
extern phLightData sceneLights[phMaxLights];
// The light markers' ball.
extern GlGeomSphere markerSphere;

// The live lights: row i describes sceneLights[i], for i below sceneLightCount().
extern SceneLight sceneLightTable[phMaxLights];
int sceneLightCount();
// "Light 1: left point": the position in the table, which the keys 1-4 follow, and the label.
std::string sceneLightTitle(int light);
const char* lightKindName(LightKind kind);  // "point", "directional", "spot"

// The start lights back into the table and sceneLights, the rest of both cleared, without
// touching GL (set-up loads them; tests start each case here). Sets globalLighting.NumLights.
void resetSceneLightsState();

// The table and sceneLights replaced by these rows (at most phMaxLights; more are left out),
// each record's IsSpotLight and IsDirectional following its kind. Loads the global record and
// every light, and a switched-off record into each element left unused.
void setSceneLights(const StartLight* rows, int count);

// Changes of the table. Each one keeps globalLighting.NumLights equal to sceneLightCount(),
// loads the global record and every light, and clears a light array element that falls out
// of use, so that the buffer holds exactly the lights of the table.
// Appends a light of that kind with a kind's start values (enabled, mid-grey, placed in the
// room); returns its index, or -1 when the table already holds phMaxLights lights.
int addSceneLight(LightKind kind);
// Removes light i; the lights after it move up by one. False when there is no light i.
bool removeSceneLight(int light);
// Gives light i another kind: label the kind's name, a marker only for a point light; a light
// turned into a spot with no cone yet (cut-off cosine 0) gets the new spot's cone.
bool setSceneLightKind(int light, LightKind kind);

// Puts the table's lights into eye space with viewMatrix and loads them into the light array.
// A light that is not a spot has the record's default SpotDirection, so that the buffer
// follows from the table alone.
void updateLights();
// A glowing sphere at each enabled light with a marker, with the program that is current.
void drawLightMarkers();
