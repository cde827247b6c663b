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
// animationRate stays within these bounds. F and Shift+F scale it by sqrt(0.5) and sqrt(2);
// from the start value 0.01 the steps reach 0.01 * 2^-19.5 (39 presses of F) and
// 0.01 * 2^10.5 (21 presses of Shift+F). The bounds lie well between two steps, so rounding
// never decides whether a step is taken, and each step is undone by the other key. The rate
// stays finite and positive, and the phase in [0, 1).
constexpr double minAnimationRate = 1e-8;
constexpr double maxAnimationRate = 16.0;

// Multiplies animationRate by factor; a step that would leave the bounds changes nothing.
void scaleAnimationRate(double factor);
// Sets animationRate, clamped to the bounds; NaN changes nothing.
void setAnimationRate(double rate);
