// The shown flag and the count of frames the panel is still drawn after an event.
#include "panel/PanelVisibility.h"
#include "resets/ResetRegistry.h"

namespace {

const int framesAfterEvent = 3;

bool setUp = false;
bool shown = false;
int framesToDraw = 0;

}  // namespace

void setPanelSetUp(bool value) { setUp = value; }

bool panelSetUp() { return setUp; }

bool panelShown() { return shown; }

void showPanel(bool show)
{
    if (show && !shown) notePanelEvent();
    shown = show && setUp;
}

void notePanelEvent() { framesToDraw = framesAfterEvent; }

bool panelFramesPending() { return framesToDraw > 0; }

void takePanelFrame()
{
    if (framesToDraw > 0) framesToDraw--;
}

void resetPanelVisibility()
{
    shown = false;
    framesToDraw = 0;
}

namespace {
const ResetRegistration registration("panel/PanelVisibility", resetPanelVisibility);
}
