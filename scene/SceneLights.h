// The scene's light positions, updateLights and drawLightMarkers.
#pragma once

#include "math/Vec3.h"

// World-space light geometry: fixed by the scene, moved only by the lighting panel.
extern Vec3 lightWorldPositions[3];
extern Vec3 spotWorldPosition;
extern Vec3 spotWorldDirection;  // not unit length; updateLights normalises its eye-space form
// Puts them back to the scene's start values (for resetSceneState).
void resetLightWorldGeometry();

// Puts the four lights into eye space with viewMatrix and loads them into the light array.
void updateLights();
// A glowing sphere at each enabled point light, with the program that is current.
void drawLightMarkers();
