// The change count. It never goes back: a reset counts as a change, so that a frame after it
// is checked again.
#include "render/ChangeCount.h"
#include "resets/ResetRegistry.h"

namespace {

unsigned long changes = 0;

}  // namespace

unsigned long sceneChangeCount() { return changes; }

void noteSceneChange() { ++changes; }

namespace {
const ResetRegistration registration("render/ChangeCount", noteSceneChange);
}
