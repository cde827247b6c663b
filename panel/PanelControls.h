// Small pieces the panel's sections share: tooltips, and the float triples ImGui edits.
#pragma once

#include <imgui.h>

#include "math/Vec3.h"

constexpr ImGuiColorEditFlags panelColourFlags = ImGuiColorEditFlags_Float;
constexpr ImGuiSliderFlags panelLogSlider = ImGuiSliderFlags_Logarithmic | ImGuiSliderFlags_NoRoundToFormat;

// A tooltip on the item just drawn, wrapped to a readable width. It replaces the one a colour
// swatch shows by itself.
void panelTip(const char* text);

struct Floats3 {
    float v[3];
};
Floats3 toFloats(const Vec3& c);
Vec3 toVec3(const Floats3& f);
