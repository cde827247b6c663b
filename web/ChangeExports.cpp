// The change count for the page's tests and measurements: a frame repeats the one before it,
// and asks glGetError nothing, while the count stays (render/ChangeCount.h).
#include <emscripten.h>

#include "render/ChangeCount.h"

extern "C" {

// The changes so far, as a double (the page's numbers): it only grows.
EMSCRIPTEN_KEEPALIVE double litscene_change_count() { return double(sceneChangeCount()); }

}  // extern "C"
