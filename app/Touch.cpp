// Touch gestures turned into the same changes of the view as the mouse's.
#include "app/Touch.h"

#include "app/Mouse.h"
#include "app/ViewControl.h"

void touchOrbit(double dx, double dy)
{
    if (dx != 0.0 || dy != 0.0) changeView(-dx * mouseRadiansPerPixel, dy * mouseRadiansPerPixel, 0.0);
}

void touchPinch(double grown)
{
    if (grown != 0.0) changeView(0.0, 0.0, -grown / touchPinchPixelsPerNotch * mouseDistancePerNotch);
}
