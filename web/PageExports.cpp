// C functions the web page calls: the HTML lighting panel's edits and the frame-time figure.
#include <GL/glew.h>
#include <emscripten.h>

#include <cmath>

#include "app/FrameLoop.h"
#include "lighting/phLightingRecords.h"
#include "math/Vec3.h"
#include "scene/SceneLights.h"
#include "scene/SceneSetup.h"

namespace {

constexpr int lightCount = 4;

bool validLight(int light) { return light >= 0 && light < lightCount; }

// The global switch `which`: 0 emissive, 1 ambient, 2 diffuse, 3 specular, 4 local viewer.
bool* globalSwitch(int which)
{
    switch (which) {
    case 0: return &globalLighting.EnableEmissive;
    case 1: return &globalLighting.EnableAmbient;
    case 2: return &globalLighting.EnableDiffuse;
    case 3: return &globalLighting.EnableSpecular;
    case 4: return &globalLighting.LocalViewer;
    default: return nullptr;
    }
}

// Light colour `which`: 0 ambient, 1 diffuse, 2 specular.
Vec3* lightColour(int light, int which)
{
    if (!validLight(light)) return nullptr;
    switch (which) {
    case 0: return &sceneLights[light].AmbientColor;
    case 1: return &sceneLights[light].DiffuseColor;
    case 2: return &sceneLights[light].SpecularColor;
    default: return nullptr;
    }
}

// A colour component as typed: within [0, 1]; not a number keeps the previous value.
double clampComponent(double typed, double previous)
{
    if (std::isnan(typed)) return previous;
    return typed < 0.0 ? 0.0 : typed > 1.0 ? 1.0 : typed;
}

// Waits until the GPU has drawn everything sent so far: reading a pixel back cannot finish
// earlier.
void waitForGpu()
{
    GLubyte pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

void clearOnlyFrame()
{
    const GLfloat clearColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const GLfloat clearDepth = 1.0f;
    glClearBufferfv(GL_COLOR, 0, clearColor);
    glClearBufferfv(GL_DEPTH, 0, &clearDepth);
}

}  // namespace

extern "C" {

// The same records the keys E, A, D, S and V change, loaded the same way.
EMSCRIPTEN_KEEPALIVE void litscene_set_global_switch(int which, int on)
{
    bool* flag = globalSwitch(which);
    if (!flag) return;
    *flag = on != 0;
    globalLighting.LoadIntoUbo();
}

EMSCRIPTEN_KEEPALIVE int litscene_global_switch(int which)
{
    const bool* flag = globalSwitch(which);
    return flag && *flag ? 1 : 0;
}

// The same record the keys 1 to 4 change; updateLights reloads all four lights.
EMSCRIPTEN_KEEPALIVE void litscene_set_light_enabled(int light, int on)
{
    if (!validLight(light)) return;
    sceneLights[light].IsEnabled = on != 0;
    updateLights();
}

EMSCRIPTEN_KEEPALIVE int litscene_light_enabled(int light)
{
    return validLight(light) && sceneLights[light].IsEnabled ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void litscene_set_light_colour(int light, int which, double r, double g,
                                                    double b)
{
    Vec3* colour = lightColour(light, which);
    if (!colour) return;
    *colour = Vec3(clampComponent(r, colour->x), clampComponent(g, colour->y),
                   clampComponent(b, colour->z));
    updateLights();
}

EMSCRIPTEN_KEEPALIVE double litscene_light_colour(int light, int which, int component)
{
    const Vec3* colour = lightColour(light, which);
    if (!colour || component < 0 || component > 2) return 0.0;
    return component == 0 ? colour->x : component == 1 ? colour->y : colour->z;
}

// Milliseconds per frame over `frames` frames after ten unmeasured ones, each waited for on
// the GPU: the demo's whole frame, or with clearOnly a frame that only clears.
EMSCRIPTEN_KEEPALIVE double litscene_frame_ms(int frames, int clearOnly)
{
    if (frames < 1) return 0.0;
    for (int i = 0; i < 10; ++i) {
        if (clearOnly) clearOnlyFrame();
        else drawFrame();
        waitForGpu();
    }
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) {
        if (clearOnly) clearOnlyFrame();
        else drawFrame();
        waitForGpu();
    }
    return (emscripten_get_now() - start) / frames;
}

}  // extern "C"
