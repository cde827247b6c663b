// The contents of the lighting panel's window.
#pragma once

#include <string>

// What the panel shows besides the records.
struct PanelInfo {
    std::string renderer, glVersion;
    double frameSeconds = 0.0;  // mean time between frames
};

// Between ImGui::NewFrame and ImGui::Render: the window with every control. keepOpen turns
// false when its close button is clicked.
void drawPanelWindow(PanelInfo& info, bool& keepOpen);
