// The display and animation settings that a key, a panel or a page can change, with their effects.
#pragma once

constexpr int minMeshResolution = 3;
constexpr int maxMeshResolution = 80;

// Sets meshResolution, kept in [minMeshResolution, maxMeshResolution], rebuilds the ripple
// surface at once and marks the sphere and cylinder meshes out of date.
void setMeshResolution(int resolution);
// Sets wireframeMode and the polygon mode after it (lines or filled, both faces).
void setWireframeMode(bool on);
// Sets cullBackFaces and enables or disables GL_CULL_FACE after it.
void setCullBackFaces(bool on);
// Multiplies animationRate by factor.
void scaleAnimationRate(double factor);
