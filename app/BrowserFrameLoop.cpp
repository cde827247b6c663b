// The frame loop in the browser: emscripten_set_main_loop calls one frame per display frame.
#include "app/FrameLoop.h"

#include <GLFW/glfw3.h>
#include <emscripten.h>
#include <imgui.h>

#include "app/Screenshot.h"
#include "lighting/phLightingRecords.h"
#include "panel/LightingPanel.h"
#include "render/GlErrors.h"
#include "render/SharedState.h"
#include "render/ViewMatrix.h"
#include "scene/SceneLights.h"
#include "scene/SceneModelLoad.h"
#include "scene/SceneObjects.h"
#include "scene/SceneSetup.h"
#include "variants/ProgramVariants.h"

#include <cstring>

namespace {

GLFWwindow* loopWindow = nullptr;
bool firstFrameShown = false;

// Everything that decides which GL calls a frame makes, with which names, counts and enums
// (not the values of its uniforms, which cannot raise an error), and the count of the page's
// input events. A frame with the same inputs as the frame before makes the same calls on the
// same objects; if that frame's checks found no error, neither can this one's, except for
// GL_OUT_OF_MEMORY and a lost context, which WebGL reports itself. Such a frame asks
// glGetError nothing: in the browser every glGetError waits for the GPU process.
struct FrameInputs {
    int inputEvents, width, height, resolution;
    bool wireframe, culling, hidden;
    int lights;
    bool lightsOn[phMaxLights], markers[phMaxLights];
    unsigned long lightingLoads;
    int modelLoad;  // the progress of a model's load in thousandths, -1 while none
    unsigned phong, procTexture;
    int variants;
    double view[3];
    struct Object {
        unsigned program;
        int texture;
        void (*draw)();
    } objects[sceneObjectCount];
};

FrameInputs frameInputs()
{
    FrameInputs in;
    std::memset(&in, 0, sizeof in);  // padding too: the records are compared bytewise
    in.inputEvents = EM_ASM_INT({ return Module.litsceneInputEvents || 0; });
    in.width = windowWidth;
    in.height = windowHeight;
    in.resolution = meshResolution;
    in.wireframe = wireframeMode;
    in.culling = cullBackFaces;
    in.hidden = hideSceneObjects;
    in.lights = sceneLightCount();
    for (int i = 0; i < phMaxLights; ++i) {
        in.lightsOn[i] = sceneLights[i].IsEnabled;
        in.markers[i] = sceneLightTable[i].hasMarker;
    }
    in.lightingLoads = phLastLoaded().serial;
    in.modelLoad = sceneModelLoading() ? int(1000.0 * sceneModelLoadProgress()) : -1;
    in.phong = phongProgram;
    in.procTexture = procTextureProgram;
    in.variants = programVariantCount();
    in.view[0] = viewAzimuth;
    in.view[1] = viewElevation;
    in.view[2] = viewDistance;
    for (int i = 0; i < sceneObjectCount; ++i)
        in.objects[i] = {*sceneObjects[i].program, sceneObjects[i].texture, sceneObjects[i].draw};
    return in;
}

FrameInputs lastInputs;
bool lastFrameClean = false;    // the last frame was checked or repeated one, and printed nothing

void countInputEvents()
{
    EM_ASM({
        Module.litsceneInputEvents = 0;
        const count = () => { Module.litsceneInputEvents++; };
        for (const type of ['keydown', 'keyup', 'mousedown', 'mouseup', 'mousemove', 'wheel', 'input', 'change', 'click'])
            window.addEventListener(type, count, true);
    });
}

void browserFrame()
{
    if (glfwWindowShouldClose(loopWindow)) {
        // The window was closed (Escape does not close it in the browser; the key only
        // serves the lighting panel there): the program ends and the page is told. The last
        // picture is drawn once more and handed to the page, which keeps showing it: the
        // browser clears the drawing buffer after each frame it shows, and glfwTerminate
        // leaves the canvas 1 x 1.
        emscripten_cancel_main_loop();
        drawFrame();
        EM_ASM(Module.lastFrame = Module.canvas.toDataURL('image/png'););
        releaseSceneMeshes();
        glfwTerminate();
        EM_ASM(if (Module.onProgramEnd) Module.onProgramEnd(Module.lastFrame););
        return;
    }
    const double start = glfwGetTime();
    // Into the buffer the frame then clears: the lighting variants built for the last frame
    // are drawn once in every culling state before any key needs them.
    warmUpLighting();
    drawCheckedFrame();
    takeRequestedScreenshot(loopWindow);
    glfwSwapBuffers(loopWindow);
    LightingPanel::FrameShown(start);
    if (!firstFrameShown) {
        firstFrameShown = true;
        EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(); document.body.dataset.ready = "1";);
    }
}

}  // namespace

void drawCheckedFrame()
{
    const FrameInputs inputs = frameInputs();
    const bool repeats = lastFrameClean && std::memcmp(&inputs, &lastInputs, sizeof inputs) == 0;
    const unsigned long printedBefore = glErrorLinesPrinted();
    setGlErrorChecksPaused(repeats);
    drawFrame();
    setGlErrorChecksPaused(false);
    lastInputs = inputs;
    lastFrameClean = glErrorLinesPrinted() == printedBefore;
}

// The page asks this before it lets Tab move the focus off the canvas: while a field of the
// lighting panel is being edited, Tab is the panel's (to its next field), as in the window.
extern "C" EMSCRIPTEN_KEEPALIVE int litscene_panel_editing()
{
    return ImGui::GetCurrentContext() && ImGui::GetIO().WantTextInput ? 1 : 0;
}

void runBrowserFrameLoop(GLFWwindow* window)
{
    loopWindow = window;
    countInputEvents();
    // Frame rate 0: the browser's own pacing (requestAnimationFrame); simulate an infinite
    // loop so that nothing after this call runs while the page is open.
    emscripten_set_main_loop(browserFrame, 0, 1);
}
