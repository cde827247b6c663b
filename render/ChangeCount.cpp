// The change count. It never goes back, so it needs no reset: a count read before any change,
// a reset's included, differs from every count read after it.
#include "render/ChangeCount.h"

namespace {

unsigned long changes = 0;

}  // namespace

unsigned long sceneChangeCount() { return changes; }

void noteSceneChange() { ++changes; }
