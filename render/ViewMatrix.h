// The camera: the three view values and the world-to-eye matrix built from them.
#pragma once

#include "math/Mat4.h"

// The camera orbits the pivot (0, 3.5, 0).
extern double viewAzimuth;    // radians, kept in [-pi, pi]
extern double viewElevation;  // radians, kept within +-(pi/2 - 0.05)
extern double viewDistance;   // beyond the base distance 29, kept in [-15, 50]
extern Mat4 viewMatrix;       // world to eye

// The three view values back to their start values and viewMatrix rebuilt from them
// (for tests, through resetAppState).
void resetViewState();
// Rebuilds viewMatrix from the three view values.
void updateViewMatrix();
