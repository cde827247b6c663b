// The panel's number fields. Each opens a text field for typing a value on a double-click and
// on Ctrl+click: ImGui's drag fields (and the colour editors' fields) do so themselves, its
// sliders only on Ctrl+click, so the sliders here add the double-click.
#pragma once

#include <imgui.h>

// As ImGui::SliderScalar. A double-click puts back the value the first click moved and opens
// the text field in the next frame.
bool sliderField(const char* label, ImGuiDataType type, void* value, const void* min, const void* max,
                 const char* format, ImGuiSliderFlags flags = 0);
bool sliderFloat(const char* label, float* value, float min, float max, const char* format,
                 ImGuiSliderFlags flags = 0);
bool sliderInt(const char* label, int* value, int min, int max);
bool sliderDouble(const char* label, double* value, double min, double max, const char* format,
                  ImGuiSliderFlags flags = 0);

// True between the frame of a double-click on a slider and the next, in which its text field
// opens: keys typed meanwhile belong to that field.
bool numericFieldOpening();
// True while a text field has the keyboard (a typed value, the shader messages).
bool textFieldActive();
// No click remembered, no field about to open (for tests).
void resetNumericFields();
