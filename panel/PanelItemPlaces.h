// Where some of the panel's controls are, for the end-to-end tests: with the environment
// variable LITSCENE_PANEL_ITEMS naming a file, the panel keeps there one line per noted control
// of its latest frame, "x0 y0 x1 y1 label", in window pixels from the top left (x1, y1
// excluded). Without it nothing is written.
#pragma once

// Notes the control just drawn under label (as given to ImGui).
void notePanelItem(const char* label);
// After each panel frame: the frame's noted controls into the file when they differ from what
// it holds (written beside it, then renamed over it, so that a reader never sees half a list).
void writePanelItems();
// Nothing noted or written yet (registered as "panel/PanelItemPlaces").
void resetPanelItemPlacesState();
