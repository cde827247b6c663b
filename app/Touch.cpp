// Touch gestures turned into the same changes of the view as the mouse's; like the mouse's,
// they count as the user acting (the lighting programs' warm-up waits for a rest).
#include "app/Touch.h"

#include "app/InputQuiet.h"
#include "app/Mouse.h"
#include "app/ViewControl.h"
#include "panel/LightingPanel.h"

void touchOrbit(double dx, double dy)
{
    noteUserInput();
    if (dx != 0.0 || dy != 0.0) changeView(-dx * mouseRadiansPerPixel, dy * mouseRadiansPerPixel, 0.0);
}

void touchPinch(double grown)
{
    noteUserInput();
    if (grown != 0.0) changeView(0.0, 0.0, -grown / touchPinchPixelsPerNotch * mouseDistancePerNotch);
}

bool touchInspect(double x, double y)
{
    noteUserInput();
    if (!LightingPanel::Visible()) return false;
    inspectAt(x, y);
    return true;
}
