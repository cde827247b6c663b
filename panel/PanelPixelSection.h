// The panel's "Pixel" section: the last pixel inspected, term by term.
#pragma once

// Draws the section when there is an inspection; it opens each time another pixel is inspected.
void pixelSection();
