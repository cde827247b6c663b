// The lighting panel's "Display" section: what the scene shows (the lit picture or a view of
// one part of the lighting), per-vertex lighting, and the split with its right side's view.
#pragma once

// Draws the section inside the panel's window (ImGui).
void displaySection();
