// Changes of the camera within its limits, followed by the view refresh.
#include "app/ViewControl.h"

#include <algorithm>

#include "app/ViewProjection.h"
#include "math/Pi.h"
#include "scene/SceneLights.h"

void refreshView()
{
    updateViewMatrix();
    updateProjection();
    updateLights();
}

void changeView(double deltaAzimuth, double deltaElevation, double deltaDistance)
{
    if (deltaAzimuth != 0.0) {
        viewAzimuth += deltaAzimuth;
        // A key step wraps once; a long mouse move may need more than one turn.
        while (viewAzimuth > pi) viewAzimuth -= twoPi;
        while (viewAzimuth < -pi) viewAzimuth += twoPi;
    }
    if (deltaElevation != 0.0) {
        viewElevation = std::max(std::min(viewElevation + deltaElevation, maxViewElevation), -maxViewElevation);
    }
    if (deltaDistance != 0.0) {
        viewDistance += deltaDistance;
        if (viewDistance < minViewDistance) viewDistance = minViewDistance;
        if (viewDistance > maxViewDistance) viewDistance = maxViewDistance;
    }
    refreshView();
}
