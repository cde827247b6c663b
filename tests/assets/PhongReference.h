// A CPU reference of the shaders' Phong lighting.
#pragma once

#include "lighting/phLightingRecords.h"
#include "math/Vec3.h"

// What the shaders light: one surface point in eye coordinates.
struct SurfacePoint {
    Vec3 position;              // eye space
    Vec3 normal;                // eye space, any length; zero for a vertex without a normal
    bool frontFacing = true;
};

// The lighting equations of the shader files evaluated on the CPU in double precision:
// fixed-function lighting per point, lights 0 to NumLights - 1 (at most 8) of lights[],
// colours clamped to [0, 1] before texturing, the texture colour (when given) multiplying
// emission + ambient + diffuse, the specular colour added after. Returns the final colour,
// clamped to [0, 1].
Vec3 phongReference(const phGlobalData& global, const phLightData lights[], const phMaterialData& material,
                    const SurfacePoint& point, const Vec3* textureColor);
