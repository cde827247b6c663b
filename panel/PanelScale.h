// The panel's size on screens of any pixel density: ImGui's font built at the scale and the
// style's sizes scaled from the start style, so that the panel looks the same at 2 or 3
// framebuffer pixels to a point as at 1, only sharper.
#pragma once

// The scale the next frame should have (1 at start; not a finite number above 0: 1).
void requestPanelScale(float scale);
// The scale the panel is drawn at now, and its font's size in pixels at that scale.
float panelScale();
float panelFontPixels();
// Between ImGui frames: rebuilds the font and the style when the scale asked for differs from
// the one applied. True when it did.
bool applyPanelScale();
// ImGui's context is gone: scale 1 again, and the next context's style is its start style.
void forgetPanelScale();
// Scale 1 asked for (and applied, when ImGui is not set up) (registered as "panel/PanelScale").
void resetPanelScaleState();
