// Limits of the values the lighting panel and a setup file may put into the lighting records.
#pragma once

#include "lighting/phLightMembers.h"
#include "lighting/phMaterialMembers.h"
#include "math/Vec3.h"

// Every function takes the value as typed and the value it replaces. A value that is not a
// number keeps the previous one; anything else is clamped into the range (infinities to its
// ends), so nothing NaN or infinite reaches the uniform buffer or the attributes.

// The light members' limits are the member table's.
constexpr double panelPositionLimit = phLightMembers[phLightPosition].hi;  // world units on each axis; the room is 10 wide
constexpr double panelMinDirectionLength = 1e-3;
constexpr float panelMaxAttenuation = static_cast<float>(phLightMembers[phLightConstantAttenuation].hi);
// shown as 0.001 in the panel's field
constexpr float panelMinConstantAttenuation = static_cast<float>(phLightMembers[phLightConstantAttenuation].lo);
// specular (shininess) and spot exponents
constexpr float panelMaxExponent = static_cast<float>(phLightMembers[phLightSpotExponent].hi);
static_assert(phMaterialMembers[phMaterialSpecularExponent].hi == panelMaxExponent,
              "the material's shininess and the spot exponent share panelClampExponent");
constexpr double panelMaxSpotCutoffDegrees = phLightMembers[phLightSpotCosCutoff].hi;
// The model's place on the floor (x and z of its lowest middle): within the floor's square,
// [-5, 5] on each axis, so that it always stands on it.
constexpr double panelModelPositionLimit = 5.0;

// x within [lo, hi]; previous when x is NaN.
double panelClamp(double x, double lo, double hi, double previous);

// Colours: each component in [0, 1].
Vec3 panelClampColour(const Vec3& typed, const Vec3& previous);
// World positions: each component in [-50, 50].
Vec3 panelClampPosition(const Vec3& typed, const Vec3& previous);
// One coordinate of the model's place: [-5, 5].
double panelClampModelPosition(double typed, double previous);
// Spot directions: each component in [-1, 1], and the previous direction when the result is
// shorter than panelMinDirectionLength (a zero direction has no axis).
Vec3 panelClampDirection(const Vec3& typed, const Vec3& previous);

// The three attenuation constants of a light, for the panel and for setups alike: the constant
// one in [0.001, 100], the linear and quadratic ones in [0, 100]. The light is divided by
// c + l*d + q*d*d, which is then at least 0.001 at any distance d, down to the light's own
// position: a light grows at most 1000 times brighter, never infinite or NaN. Up to 100 for
// each, the divisor stays far below the float range for any distance in the room. A value
// that is not a number keeps the previous one (itself held to the same ranges).
struct PanelAttenuation {
    float constant, linear, quadratic;
};
PanelAttenuation panelClampAttenuation(const PanelAttenuation& typed,
                                       const PanelAttenuation& previous);

// Specular exponent of a material and spot exponent of a light: [0, 1000].
float panelClampExponent(float typed, float previous);
// Half-angle of the spot cone in degrees: [0, 90].
double panelClampSpotCutoffDegrees(double typed, double previous);
// The record keeps the cosine of the half-angle, as a float.
float panelSpotCosCutoff(double degrees);
double panelSpotCutoffDegrees(float cosCutoff);
