// Start values of the shared window, animation and display state.
#include "render/SharedState.h"

int windowWidth = 800;
int windowHeight = 600;
double animationTime = 0.0;
double animationRate = 0.01;

bool wireframeMode = false;
bool cullBackFaces = true;
bool hideSceneObjects = false;
int meshResolution = 4;
bool runAnimation = true;
