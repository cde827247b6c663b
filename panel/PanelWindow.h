// The contents of the lighting panel's window.
#pragma once

#include <string>

// What the panel shows besides the records.
struct PanelInfo {
    std::string renderer, glVersion;
    double frameSeconds = 0.0;  // mean time between frames
    double drawSeconds = 0.0;   // mean time a frame takes to draw, up to the end of its swap
};

// The panel window's top left corner and width, in display pixels.
struct PanelPlace {
    float x, y, width;
};

// The place moved as little as it takes to have the title bar (titleHeight tall) within the
// display and its right end, with the close button, too where the display is wide enough;
// the top left corner never leaves the display.
PanelPlace keepPanelReachable(PanelPlace window, float displayWidth, float displayHeight, float titleHeight);

// Between ImGui::NewFrame and ImGui::Render: the window with every control. keepOpen turns
// false when its close button is clicked.
void drawPanelWindow(PanelInfo& info, bool& keepOpen);
