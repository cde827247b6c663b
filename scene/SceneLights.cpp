#include "scene/SceneLights.h"

// Placeholder until the scene lands.
const Vec3 lightWorldPositions[3] = {Vec3(-5, 7, 0), Vec3(0, 7, 0), Vec3(5, 7, 0)};
const Vec3 spotWorldPosition(0, 6, 4);
const Vec3 spotWorldDirection(0, -1, -0.5);
void updateLights() {}
void drawLightMarkers() {}
