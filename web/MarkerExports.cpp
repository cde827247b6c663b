// Where the light markers stand, for the browser tests: the balls of the lights that show one
// now, from the light table, so that a test never takes a ball for the wall behind it.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "scene/SceneLights.h"
#include "scene/SceneSetup.h"

extern "C" {

// The world-space centres of the markers shown, as JSON: [[x, y, z], ...]. The text lives
// until the next call; the page copies it at once.
EMSCRIPTEN_KEEPALIVE const char* litscene_marker_places()
{
    static std::string text;
    text = "[";
    for (int i = 0; i < sceneLightCount(); i++) {
        if (!sceneLightTable[i].hasMarker || !sceneLights[i].IsEnabled) continue;
        const Vec3& p = sceneLightTable[i].worldPosition;
        char place[96];
        std::snprintf(place, sizeof place, "%s[%.9g,%.9g,%.9g]", text.size() > 1 ? "," : "", p.x, p.y, p.z);
        text += place;
    }
    text += "]";
    return text.c_str();
}

}  // extern "C"
