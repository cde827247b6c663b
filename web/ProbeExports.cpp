// The pixel inspector for the page: a long press of a finger on the scene inspects the pixel
// under it (web/touch.js), as a right-click does.
#include <emscripten.h>

#include "app/Touch.h"
#include "render/ChangeCount.h"

extern "C" {

// A finger held still at canvas pixel (x, y) over the scene: 1 when the pixel is inspected (the
// panel is open), 0 otherwise.
EMSCRIPTEN_KEEPALIVE int litscene_touch_inspect(double x, double y)
{
    noteSceneChange();
    return touchInspect(x, y) ? 1 : 0;
}

}  // extern "C"
