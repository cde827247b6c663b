// The display's views evaluated on the CPU, from the CPU reference of the lighting.
#pragma once

#include "display/DisplayView.h"
#include "math/Mat4.h"
#include "lighting/LightingModel.h"

// What view shows at point, untextured: the lit colour, or the part the view picks, each as
// the shaders clamp it. eyeToWorld turns eye-space normals into world space (the normals view).
Vec3 viewReference(const phGlobalData& global, const phLightData lights[], const phMaterialData& material,
                   const SurfacePoint& point, const DisplayView& view, const Mat4& eyeToWorld);
