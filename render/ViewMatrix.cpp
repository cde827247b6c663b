// The camera's view values, their reset, and updateViewMatrix.
#include "render/ViewMatrix.h"

#include "resets/ResetRegistry.h"

double viewAzimuth = startViewAzimuth;
double viewElevation = startViewElevation;
double viewDistance = startViewDistance;
Mat4 viewMatrix;
Mat4 projMatrix;

void resetViewState()
{
    viewAzimuth = startViewAzimuth;
    viewElevation = startViewElevation;
    viewDistance = startViewDistance;
    updateViewMatrix();
    projMatrix = Mat4{};
}

namespace {
const ResetRegistration registration("render/ViewMatrix", resetViewState);
}

void updateViewMatrix()
{
    // T(0, 0, -(29 + distance)) * Rx(elevation) * Ry(-azimuth) * T(0, -3.5, 0): the pivot
    // (0, 3.5, 0) lands on the line of sight, 29 + distance in front of the eye.
    viewMatrix.SetIdentity();
    viewMatrix.Translate(0.0, 0.0, -(viewDistance + 29.0));
    viewMatrix.Rotate(viewElevation, 1.0, 0.0, 0.0);
    viewMatrix.Rotate(-viewAzimuth, 0.0, 1.0, 0.0);
    viewMatrix.Translate(0.0, -3.5, 0.0);
}
