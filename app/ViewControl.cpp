// Changes of the camera within its limits, followed by the view refresh.
#include "app/ViewControl.h"

#include <algorithm>

#include "app/ViewProjection.h"
#include "scene/SceneLights.h"

namespace {

const double pi = 3.141592653589793;
const double twoPi = 6.283185307179586;
const double maxElevation = 1.5207963267948965;  // pi/2 - 0.05: never straight above or below
const double minDistance = -15.0;                 // 14 units from the pivot
const double maxDistance = 50.0;                  // 79 units from the pivot

}  // namespace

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
        viewElevation = std::max(std::min(viewElevation + deltaElevation, maxElevation), -maxElevation);
    }
    if (deltaDistance != 0.0) {
        viewDistance += deltaDistance;
        if (viewDistance < minDistance) viewDistance = minDistance;
        if (viewDistance > maxDistance) viewDistance = maxDistance;
    }
    refreshView();
}
