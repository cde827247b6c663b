// Thin lines that show where the lights shine, drawn while the lighting panel is open: each
// spot light's cone at its cut-off angle and each directional light's direction as an arrow.
#pragma once

#include <vector>

#include "math/Mat4.h"
#include "math/Vec3.h"

// One end of a line, in world space, with the line's colour.
struct GuideVertex {
    float x, y, z;
    float r, g, b;
};

constexpr int spotGuideGenerators = 8;    // lines from the apex along the cone
constexpr int spotGuideCircleSteps = 32;  // segments of the circle that closes the cone
constexpr double directionalGuideLength = 4.0;
extern const Vec3 roomCentre;  // where the directional lights' arrows end: (0, 2.5, 0)

// The lines of every enabled spot and directional light of the light table, two vertices a
// line, in the light's diffuse colour scaled to full brightness (its brightest component 1;
// white for black). A spot's lines start at its position and make the
// angle of its cut-off with its axis; their length is the distance along the axis to the
// floor (y = 0), held within [1, 20], or 5 when the axis does not point down. A directional
// light's arrow is directionalGuideLength long, along the direction its light travels, with
// its tip at roomCentre and four short barbs back from the tip.
std::vector<GuideVertex> lightGuideLines();

// Draws lightGuideLines() and more (the pixel inspector's vectors) with a small program of its
// own (position and colour, nothing lit), with the depth test, at projection × viewMatrix. The program and buffers are made
// at the first call; the current program and vertex array are given back afterwards.
void drawLightGuides(const Mat4& projection, const std::vector<GuideVertex>& more = {});
// The guides' GL objects go (the context must be current); the next draw makes them again.
void releaseLightGuides();
// Forgets the guides' GL objects without a GL call; the next draw makes them again (registered as "scene/LightGuides").
void resetLightGuidesState();
