// Process-wide window, animation and display state shared by the application and the scene.
#pragma once

// Start values of the state below.
constexpr int startWindowWidth = 800;
constexpr int startWindowHeight = 600;
constexpr double startAnimationRate = 0.01;
constexpr int startMeshResolution = 4;

// Window size and animation phase.
extern int windowWidth;        // last framebuffer width, never below 1 (800 at start)
extern int windowHeight;       // last framebuffer height, never below 1 (600 at start)
extern double animationTime;   // animation phase in [0, 1)
extern double animationRate;   // added to animationTime every frame (0.01 at start)

// Display and animation switches changed by the keyboard.
extern bool wireframeMode;     // false: polygons filled
extern bool cullBackFaces;     // true: back faces culled
extern bool hideSceneObjects;  // true: only floor, wall and light markers are drawn
extern int meshResolution;     // ripple, sphere and cylinder resolution, 3..80 (4 at start)
extern bool runAnimation;      // false: animationTime stands still

// Puts every variable above back to its start value (registered as "render/SharedState").
void resetAppState();
