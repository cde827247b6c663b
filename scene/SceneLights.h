// The scene's light positions, updateLights and drawLightMarkers.
#pragma once

#include "math/Vec3.h"

extern const Vec3 lightWorldPositions[3];
extern const Vec3 spotWorldPosition;

// Puts the four lights into eye space with viewMatrix and loads them into the light array.
void updateLights();
// A glowing sphere at each enabled point light, with the program that is current.
void drawLightMarkers();
