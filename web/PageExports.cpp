// C functions the web page calls: the HTML lighting panel's lights and edits, and the
// frame-time figure.
#include <GL/glew.h>
#include <emscripten.h>

#include "app/FrameLoop.h"
#include "math/Vec3.h"
#include "panel/PanelEdits.h"
#include "scene/SceneLights.h"
#include "scene/SceneSetup.h"

#include <string>

namespace {

bool validLight(int light) { return light >= 0 && light < sceneLightCount(); }

// The page numbers the global switches 0 emissive, 1 ambient, 2 diffuse, 3 specular,
// 4 local viewer, and the light colours 0 ambient, 1 diffuse, 2 specular.
const GlobalSwitch globalSwitches[] = {GlobalSwitch::Emissive, GlobalSwitch::Ambient,
                                       GlobalSwitch::Diffuse, GlobalSwitch::Specular,
                                       GlobalSwitch::LocalViewer};
const LightColour lightColours[] = {LightColour::Ambient, LightColour::Diffuse,
                                    LightColour::Specular};

const bool* globalSwitchValue(int which)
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

const Vec3* lightColourValue(int light, int which)
{
    if (!validLight(light)) return nullptr;
    switch (which) {
    case 0: return &sceneLights[light].AmbientColor;
    case 1: return &sceneLights[light].DiffuseColor;
    case 2: return &sceneLights[light].SpecularColor;
    default: return nullptr;
    }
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

// The desktop panel's edits (panel/PanelEdits.h): the records the keys change, clamped the
// same way and loaded through the same loaders.
EMSCRIPTEN_KEEPALIVE void litscene_set_global_switch(int which, int on)
{
    if (which >= 0 && which < 5) editGlobalSwitch(globalSwitches[which], on != 0);
}

EMSCRIPTEN_KEEPALIVE int litscene_global_switch(int which)
{
    const bool* flag = globalSwitchValue(which);
    return flag && *flag ? 1 : 0;
}

// The lights of the table: how many, and the title the panel shows for each ("" for none).
EMSCRIPTEN_KEEPALIVE int litscene_light_count() { return sceneLightCount(); }

EMSCRIPTEN_KEEPALIVE const char* litscene_light_title(int light)
{
    static std::string title;  // lives until the next call; the page copies it at once
    title = sceneLightTitle(light);
    return title.c_str();
}

EMSCRIPTEN_KEEPALIVE void litscene_set_light_enabled(int light, int on)
{
    if (validLight(light)) editLightEnabled(light, on != 0);
}

EMSCRIPTEN_KEEPALIVE int litscene_light_enabled(int light)
{
    return validLight(light) && sceneLights[light].IsEnabled ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void litscene_set_light_colour(int light, int which, double r, double g,
                                                    double b)
{
    if (validLight(light) && which >= 0 && which < 3)
        editLightColour(light, lightColours[which], Vec3(r, g, b));
}

EMSCRIPTEN_KEEPALIVE double litscene_light_colour(int light, int which, int component)
{
    const Vec3* colour = lightColourValue(light, which);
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
