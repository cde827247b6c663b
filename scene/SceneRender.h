// renderScene.
#pragma once

// Draws floor, back wall and, unless hidden, the ripple surface, spheres and cylinder.
void renderScene();
