// Changes of the camera shared by the arrow, Home and End keys and the mouse.
#pragma once

// The view changed: rebuilds the view matrix and the projection (uploaded to both programs)
// and puts the lights into the new eye space.
void refreshView();

// Adds the deltas to the view and refreshes it: the azimuth wraps around to stay in
// [-pi, pi], the elevation stops at +-(pi/2 - 0.05), the distance at -15 and 50. A zero
// delta leaves its value as it is.
void changeView(double deltaAzimuth, double deltaElevation, double deltaDistance);
