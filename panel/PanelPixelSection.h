// The panel's "Pixel" section: the last pixel inspected, term by term.
#pragma once

// Draws the section when there is an inspection; it opens each time another pixel is inspected.
void pixelSection();
// The inspection the section last opened for forgotten (registered as "panel/PanelPixelSection").
void resetPanelPixelSectionState();
