// The lighting panel's "Model" section: load an OBJ file by name, its scale, turn, place on
// the floor, each of its materials by name, and removal.
#pragma once

// Draws the section inside the panel's window (ImGui).
void modelSection();
// The file-name field emptied (registered as "panel/PanelModelSection").
void resetPanelModelSectionState();
