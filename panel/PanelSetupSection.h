// The lighting panel's "Setup" section: save, load by name, reset to start.
#pragma once

// Draws the section inside the panel's window (ImGui).
void setupSection();
// The file-name field emptied (registered as "panel/PanelSetupSection").
void resetPanelSetupSectionState();
