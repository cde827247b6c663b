// Small plots of the lighting's factors in the light and material sections, drawn from the
// values as they are now, so that they follow every edit as it is typed.
#pragma once

struct phMaterialData;

// Light i's attenuation factor 1 / (c + l d + q d^2) for d from 0 to 30, the inspected pixel's
// d marked; nothing for a directional light.
void attenuationCurve(int light);
// Spot light i's factor against the angle from its axis, 0 to 90 degrees, the cut-off marked
// (and the inspected pixel's angle); nothing for a light that is not a spot.
void spotCurve(int light);
// The specular lobe for the material's shininess s against the angle between r and v: Phong's
// cos^s and Blinn-Phong's (n.h)^s, whose angle is half as large, overlaid.
void specularLobeCurve(const phMaterialData& material);
