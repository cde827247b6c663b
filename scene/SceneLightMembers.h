// A light's members as setups and the panel see them, through the light member table: switches,
// vectors (colours, and the world position and direction of the light's row) and numbers
// (degrees for the cone's cut-off), each held to its row's limits.
#pragma once

#include "lighting/phLightMembers.h"
#include "lighting/phLightingRecords.h"
#include "math/Vec3.h"
#include "scene/SceneLights.h"

// The table's bit for a light kind, and whether member m applies to a light of that kind.
int lightKindBit(LightKind kind);
bool lightMemberApplies(phLightMember m, LightKind kind);

// Which accessor a member's value goes through.
enum class LightMemberShape { Switch, Vector, Number, None };
LightMemberShape lightMemberShape(phLightMember m);

// A member's value: a Switch's flag, a Colour's colour, a Place's world position, an Axis's
// world direction, a Number's or Divisor's value and a Cutoff's half-angle in degrees.
bool lightSwitch(const phLightData& record, phLightMember m);
Vec3 lightVector(const SceneLight& row, const phLightData& record, phLightMember m);
double lightNumber(const phLightData& record, phLightMember m);

// The value kept when typed replaces previous: within the row's limits, previous for a NaN (a
// direction shorter than panelMinDirectionLength keeps previous too). A number's previous value
// is held to the limits first, so that a NaN cannot bring back one out of range.
Vec3 clampLightVector(phLightMember m, const Vec3& typed, const Vec3& previous);
double clampLightNumber(phLightMember m, double typed, double previous);

// Sets a member, clamped; each gives the value kept. A cut-off equal to the one before keeps
// the record's cosine as it is (a point light's 0 reads as 90 degrees, whose cosine is 6e-17).
void setLightSwitch(phLightData& record, phLightMember m, bool on);
Vec3 setLightVector(SceneLight& row, phLightData& record, phLightMember m, const Vec3& typed);
double setLightNumber(phLightData& record, phLightMember m, double typed);
