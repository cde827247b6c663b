// A light's members by the member table: where each lives, and its limits.
#include "scene/SceneLightMembers.h"

#include <cfloat>
#include <cmath>

#include "scene/PanelClamp.h"

namespace {

// The member's enumerator is the index, so the rows of phLightMembers must stand in the order of
// the enumeration.
const phLightMemberInfo& info(phLightMember m) { return phLightMembers[m]; }

// Into float range first: a double beyond it has no float. A NaN stays NaN (fmin would drop it).
float narrow(double d)
{
    if (std::isnan(d)) return static_cast<float>(d);
    // Converting a double outside float's range is undefined in C++, so 1e300 is first brought
    // down to FLT_MAX.
    return static_cast<float>(std::fmax(-FLT_MAX, std::fmin(FLT_MAX, d)));
}

Vec3 clampEach(const Vec3& typed, const Vec3& previous, double lo, double hi)
{
    // Each component falls back on its own: a NaN in y keeps the previous y while x and z take
    // their new values.
    return Vec3(panelClamp(typed.x, lo, hi, previous.x), panelClamp(typed.y, lo, hi, previous.y),
                panelClamp(typed.z, lo, hi, previous.z));
}

// The vector a member's value is kept in: the record's colour, or the row's world position or
// direction, which updateLights turns into the record's eye-space ones.
Vec3* vectorOf(SceneLight& row, phLightData& record, phLightMember m)
{
    // Switches and numbers have no vector and give null, which both callers test before they use
    // the result.
    switch (info(m).value) {
    case phLightValue::Colour: return phLightField<Vec3>(record, m);
    case phLightValue::Place: return &row.worldPosition;
    case phLightValue::Axis: return &row.worldDirection;
    default: return nullptr;
    }
}

}  // namespace

int lightKindBit(LightKind kind)
{
    switch (kind) {
    case LightKind::Point: break;
    case LightKind::Directional: return phDirectionalLight;
    case LightKind::Spot: return phSpotLight;
    }
    return phPointLight;
}

bool lightMemberApplies(phLightMember m, LightKind kind) { return (info(m).kinds & lightKindBit(kind)) != 0; }

LightMemberShape lightMemberShape(phLightMember m)
{
    switch (info(m).value) {
    case phLightValue::Switch: return LightMemberShape::Switch;
    case phLightValue::Colour:
    case phLightValue::Place:
    case phLightValue::Axis: return LightMemberShape::Vector;
    case phLightValue::Number:
    case phLightValue::Divisor:
    case phLightValue::Cutoff: return LightMemberShape::Number;
    case phLightValue::Derived: break;
    }
    return LightMemberShape::None;
}

bool lightSwitch(const phLightData& record, phLightMember m)
{
    const bool* on = phLightField<bool>(record, m);
    return on && *on;
}

Vec3 lightVector(const SceneLight& row, const phLightData& record, phLightMember m)
{
    // The casts let the getter share vectorOf with setLightVector; the result is only read here,
    // so neither const argument is changed.
    const Vec3* v = vectorOf(const_cast<SceneLight&>(row), const_cast<phLightData&>(record), m);
    return v ? *v : Vec3(0, 0, 0);
}

double lightNumber(const phLightData& record, phLightMember m)
{
    const float* f = phLightField<float>(record, m);
    if (!f) return 0.0;
    // The record keeps the cut-off as a cosine, so this member alone is converted to degrees on
    // the way out.
    return info(m).value == phLightValue::Cutoff ? panelSpotCutoffDegrees(*f) : *f;
}

Vec3 clampLightVector(phLightMember m, const Vec3& typed, const Vec3& previous)
{
    const Vec3 v = clampEach(typed, previous, info(m).lo, info(m).hi);
    // The length is tested after the limits are applied, and a direction that is too short is
    // refused whole: a typed (0, 0, 0) gives back all three previous components.
    if (info(m).value == phLightValue::Axis && v.Length() < panelMinDirectionLength) return previous;
    return v;
}

double clampLightNumber(phLightMember m, double typed, double previous)
{
    if (info(m).value == phLightValue::Cutoff) return panelClamp(typed, info(m).lo, info(m).hi, previous);
    // A record's number is a float: the limits and the result are taken as floats.
    const float lo = static_cast<float>(info(m).lo), hi = static_cast<float>(info(m).hi);
    // Needs a member that is a float, as the pointer is not tested; setLightNumber makes sure of
    // that before it calls. The temporary record lives to the end of this statement, long enough
    // for the value to be copied.
    const float start = *phLightField<float>(phLightData{}, m);
    // The fallbacks form a chain: a fresh record's value backs up previous, and previous backs up
    // typed. With limits of, say, 0 and 10, a previous 25 is held to 10, and a typed NaN then
    // gives 10.
    const float held = static_cast<float>(panelClamp(narrow(previous), lo, hi, start));
    return static_cast<float>(panelClamp(narrow(typed), lo, hi, held));
}

void setLightSwitch(phLightData& record, phLightMember m, bool on)
{
    if (bool* flag = phLightField<bool>(record, m)) *flag = on;
}

Vec3 setLightVector(SceneLight& row, phLightData& record, phLightMember m, const Vec3& typed)
{
    Vec3* v = vectorOf(row, record, m);
    if (!v) return typed;
    *v = clampLightVector(m, typed, *v);
    return *v;
}

double setLightNumber(phLightData& record, phLightMember m, double typed)
{
    float* f = phLightField<float>(record, m);
    if (!f) return typed;
    // Read through lightNumber so that a cut-off is compared in degrees, the unit it is typed in.
    const double before = lightNumber(record, m);
    const double kept = clampLightNumber(m, typed, before);
    if (info(m).value != phLightValue::Cutoff) *f = static_cast<float>(kept);
    else if (kept != before) *f = panelSpotCosCutoff(kept);
    return kept;
}
