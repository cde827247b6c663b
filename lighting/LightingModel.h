// The lighting equations of the shipped shaders evaluated on the CPU in double precision, with
// every term kept: what the pixel inspector shows and the tests check the GPU against.
#pragma once

#include "lighting/LumaKit.h"
#include "lighting/phLightingRecords.h"
#include "math/Vec3.h"

// What the shaders light: one surface point in eye coordinates.
struct SurfacePoint {
    Vec3 position;              // eye space
    Vec3 normal;                // eye space, any length; zero for a vertex without a normal
    bool frontFacing = true;
};

// One light's part of a point's colour.
struct LightTerms {
    bool used = false;          // within NumLights (at most phMaxLights) and enabled
    Vec3 toLight;               // unit direction from the point to the light
    double distance = 0.0;      // to a point or spot light; 0 for a directional one
    double attenuation = 1.0;   // 1 / (c + l d + q d^2), 1 when not attenuated
    double spotAngle = 0.0;     // degrees between the spot's axis and the point
    double cutoffAngle = 0.0;   // degrees of the cut-off (acos SpotCosCutoff)
    bool insideCone = true;     // always true for a light that is not a spot
    double spot = 1.0;          // cos(angle)^exponent inside the cone, 0 outside, 1 for no spot
    double nDotL = 0.0;         // n . l, not clamped
    Vec3 reflected;             // r = 2 (n . l) n - l, or the halfway vector h
    double specularBase = 0.0;  // r . v or n . h, clamped at 0; 0 when there is no highlight
    double specularPower = 0.0; // specularBase ^ shininess
    Vec3 ambient, diffuse, specular;  // RGB, each with attenuation and spot applied
};

// Every term of a point's colour, in the order the shaders add them.
struct LightingTerms {
    bool hasNormal = false;     // a zero normal gets emission and global ambient only
    bool flipped = false;       // a two-sided material's back face: the normal turned round
    Vec3 normal;                // unit, as lit
    Vec3 toEye;                 // unit; (0, 0, 1) without a local viewer
    int lightCount = 0;         // NumLights held within [0, phMaxLights]
    LightTerms lights[phMaxLights];
    Vec3 emissive, globalAmbient;
    Vec3 primary, specular;     // the sums before clamping
    Vec3 primaryClamped, specularClamped;
    Vec3 textured;              // primaryClamped times the texture colour (or as it is)
    Vec3 color;                 // textured + specularClamped, clamped to [0, 1]
};

// Fixed-function lighting of one point: lights 0 to NumLights - 1 of lights[], colours clamped
// to [0, 1] before texturing, the texture colour (when given) multiplying emission + ambient +
// diffuse, the specular colour added after.
LightingTerms evaluateLighting(const phGlobalData& global, const phLightData lights[],
                               const phMaterialData& material, const SurfacePoint& point,
                               const Vec3* textureColor);

// The curves of the panel, as functions of one variable.
// 1 / (c + l d + q d^2).
double attenuationAt(double constant, double linear, double quadratic, double distance);
// cos(angle)^exponent inside the cone whose cut-off cosine is cosCutoff, 0 outside.
double spotFactorAt(double degrees, double cosCutoff, double exponent);
// max(cos(angle), 0)^shininess, with 0^0 = 1.
double specularLobeAt(double degrees, double shininess);
