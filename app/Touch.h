// The touch camera: one finger orbits as the mouse's left-drag does, a pinch moves closer or
// farther as the wheel does.
#pragma once

// CSS pixels by which the fingers' distance grows for one wheel notch closer.
const double touchPinchPixelsPerNotch = 50.0;

// One finger moved by (dx, dy) CSS pixels: the view turns as a mouse drag of as many pixels
// turns it at ratio 1 (right turns the scene right, down tilts it towards the viewer).
void touchOrbit(double dx, double dy);

// Two fingers: their distance changed by `grown` CSS pixels (positive apart): the camera moves
// as the wheel moves it, one notch closer per touchPinchPixelsPerNotch.
void touchPinch(double grown);

// A finger held still at window point (x, y) (a long press): with the panel open, the pixel
// there is inspected, as the mouse's right button does. False (nothing done) with the panel
// closed.
bool touchInspect(double x, double y);
