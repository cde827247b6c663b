#include "scene/SceneRender.h"

// Placeholder until the scene lands.
void renderScene() {}
