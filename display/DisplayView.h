// What the scene shows: the lit picture, or a view of one part of the lighting; lit per
// fragment or per vertex; and the split, whose right side shows a view of its own.
#pragma once

#include <string>

// In the order of LumaKit.glsl's phShow constants: a view program reads static_cast<int>(show).
enum class Show { Lit, Normals, Emissive, Ambient, Diffuse, Specular, Attenuation, Spot, Light };

// One way of drawing the scene.
struct DisplayView {
    Show show = Show::Lit;
    int light = 0;          // from 0: the light of Attenuation, Spot and Light
    bool perVertex = false;
    int halfway = -1;       // the halfway vector: -1 as the global switch has it, 0 off, 1 on
};

struct DisplaySettings {
    DisplayView main;
    bool split = false;
    double at = 0.5;        // the divider, as a fraction of the window's width from the left
    DisplayView right;      // what is drawn right of the divider
};

bool operator==(const DisplayView& a, const DisplayView& b);
bool operator==(const DisplaySettings& a, const DisplaySettings& b);
inline bool operator!=(const DisplaySettings& a, const DisplaySettings& b) { return !(a == b); }

// The scene's display; the start value draws the lit picture, as without views.
extern DisplaySettings displaySettings;

// The view being drawn now: the main one, or while the split's right side is drawn, that one.
extern DisplayView drawnView;
// The lit picture, no split (registered as "display/DisplayView").
void resetDisplayState();

// The view draws exactly the lit picture per fragment (its programs are the usual ones).
bool isLitPicture(const DisplayView& view);

// The limits of the divider: each side keeps at least this fraction of the width.
constexpr double minSplitAt = 0.05;
constexpr double maxSplitAt = 0.95;

// The views' names in setups ("lit", "normals", ..., "light 1" to "light 8") and in the panel.
constexpr int showCount = 9;
const char* showName(Show show);
const char* showLabel(Show show);
// show's name; for Light with the light's number ("light 2").
std::string showText(const DisplayView& view);
// Reads a name showText writes into view.show (and view.light for "light N"); false when it is
// none of them.
bool readShowText(const std::string& text, DisplayView& view);

// The lines that make a lighting program draw every view, per fragment or per vertex: the
// uniforms phViewShow (a Show as int) and phViewLight (the light looked at) read as phShow and
// phShowLight, and phPerVertex. One program of each kind draws every view, so choosing a view
// builds and compiles nothing (view.halfway is a switch of the program variant).
std::string displayViewDefines(bool perVertex);
