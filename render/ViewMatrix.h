// The camera: the three view values, the world-to-eye matrix built from them, and the
// projection (built by updateProjection in app/).
#pragma once

#include "math/Mat4.h"

// The camera orbits the pivot (0, 3.5, 0).
constexpr double startViewAzimuth = 0.0;
constexpr double startViewElevation = 0.25;
constexpr double startViewDistance = 0.0;
// The view's limits: the azimuth wraps round within [-pi, pi]; the elevation stops just short
// of straight above or below (pi/2 - 0.05); the distance keeps the eye 14 to 79 units away.
constexpr double maxViewElevation = 1.5207963267948965;
constexpr double minViewDistance = -15.0;
constexpr double maxViewDistance = 50.0;

extern double viewAzimuth;    // radians, kept in [-pi, pi]
extern double viewElevation;  // radians, kept within +-(pi/2 - 0.05)
extern double viewDistance;   // beyond the base distance 29, kept in [-15, 50]
extern Mat4 viewMatrix;       // world to eye
extern Mat4 projMatrix;       // perspective projection

// The three view values back to their start values, viewMatrix rebuilt from them and
// projMatrix back to all zeros, as before the first updateProjection (registered as
// "render/ViewMatrix").
void resetViewState();
// Rebuilds viewMatrix from the three view values.
void updateViewMatrix();
