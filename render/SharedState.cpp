// Start values of the shared window, animation and display state, and the reset to them.
#include "render/SharedState.h"

#include "resets/ResetRegistry.h"

// Defines the shared globals and puts them back on reset; a variable added here needs its line in
// resetAppState too, or its value outlives resetAllState.
int windowWidth = startWindowWidth;
int windowHeight = startWindowHeight;
double animationTime = 0.0;
double animationRate = startAnimationRate;

// The bool switches have no named start constant, so each literal must match the one in
// resetAppState.
bool wireframeMode = false;
bool cullBackFaces = true;
bool hideSceneObjects = false;
int meshResolution = startMeshResolution;
bool runAnimation = true;

void resetAppState()
{
    windowWidth = startWindowWidth;
    windowHeight = startWindowHeight;
    animationTime = 0.0;
    animationRate = startAnimationRate;
    wireframeMode = false;
    cullBackFaces = true;
    hideSceneObjects = false;
    meshResolution = startMeshResolution;
    runAnimation = true;
}

namespace {
// The registry is keyed by this name: a second registration under it would replace this one.
const ResetRegistration registration("render/SharedState", resetAppState);
}
