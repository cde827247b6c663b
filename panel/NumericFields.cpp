// The panel's number fields: sliders that open a text field on a double-click.
#include "panel/NumericFields.h"
#include "resets/ResetRegistry.h"

#include <imgui_internal.h>

#include <cstring>

namespace {

constexpr std::size_t maxValueSize = 8;  // the largest ImGui scalar, a double or 64-bit integer

// The slider that the last click activated, and its value before that click moved it.
ImGuiID clickedSlider = 0;
unsigned char valueBeforeClick[maxValueSize] = {};
// The slider whose text field opens in the frame after openingFrame.
ImGuiID openingSlider = 0;
int openingFrame = -1;

}  // namespace

bool sliderField(const char* label, ImGuiDataType type, void* value, const void* min, const void* max,
                 const char* format, ImGuiSliderFlags flags)
{
    ImGuiContext& g = *ImGui::GetCurrentContext();
    const ImGuiID id = ImGui::GetID(label);
    const std::size_t size = ImGui::DataTypeGetInfo(type)->Size;
    if (openingSlider == id && ImGui::GetFrameCount() == openingFrame + 1) {
        // The way ImGui opens a slider's text field from the keyboard.
        g.NavActivateInputId = id;
        openingSlider = 0;
    }
    unsigned char before[maxValueSize] = {};
    std::memcpy(before, value, size);
    bool changed = ImGui::SliderScalar(label, type, value, min, max, format, flags);
    if (ImGui::IsItemActivated() && !ImGui::TempInputIsActive(id)) {
        if (clickedSlider == id && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
            // Both clicks moved the value to the pointer: the double-click leaves it as it was.
            std::memcpy(value, valueBeforeClick, size);
            changed = std::memcmp(value, before, size) != 0;
            openingSlider = id;
            openingFrame = ImGui::GetFrameCount();
            clickedSlider = 0;
        } else {
            clickedSlider = id;
            std::memcpy(valueBeforeClick, before, size);
        }
    }
    return changed;
}

bool sliderFloat(const char* label, float* value, float min, float max, const char* format, ImGuiSliderFlags flags)
{
    return sliderField(label, ImGuiDataType_Float, value, &min, &max, format, flags);
}

bool sliderInt(const char* label, int* value, int min, int max)
{
    return sliderField(label, ImGuiDataType_S32, value, &min, &max, "%d");
}

bool sliderDouble(const char* label, double* value, double min, double max, const char* format, ImGuiSliderFlags flags)
{
    return sliderField(label, ImGuiDataType_Double, value, &min, &max, format, flags);
}

bool numericFieldOpening()
{
    return openingSlider != 0 && ImGui::GetCurrentContext() && ImGui::GetFrameCount() == openingFrame;
}

bool textFieldActive()
{
    const ImGuiContext* g = ImGui::GetCurrentContext();
    return g && g->ActiveId != 0 && g->ActiveId == g->InputTextState.ID;
}

void resetNumericFields()
{
    clickedSlider = openingSlider = 0;
    openingFrame = -1;
}

namespace {
const ResetRegistration registration("panel/NumericFields", resetNumericFields);
}
