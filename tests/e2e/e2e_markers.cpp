// Helper of the end-to-end scripts: where the start lights' marker balls stand, from the
// light table itself, one "x y z" line (world space) for each light that shows one at start.
// A script passes over the wall and floor pixels a ball covers (marker_covers in xvfb.sh).
#include <cstdio>

#include "scene/SceneLights.h"

int main()
{
    for (int i = 0; i < startLightCount; i++) {
        const StartLight& l = startLights[i];
        if (!l.light.hasMarker || !l.values.IsEnabled) continue;
        const Vec3& p = l.light.worldPosition;
        std::printf("%.9g %.9g %.9g\n", p.x, p.y, p.z);
    }
    return 0;
}
