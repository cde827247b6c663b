// The frame loop in the browser: emscripten_set_main_loop calls one frame per display frame.
#include "app/FrameLoop.h"

#include <GLFW/glfw3.h>
#include <emscripten.h>
#include <imgui.h>

#include "app/Screenshot.h"
#include "panel/LightingPanel.h"
#include "render/ChangeCount.h"
#include "render/GlErrors.h"
#include "scene/SceneSetup.h"

namespace {

GLFWwindow* loopWindow = nullptr;
bool firstFrameShown = false;

// A frame repeats when nothing has changed (render/ChangeCount.h) since the start of the last
// frame, and that frame's checks found no error and saw no change within it: it makes the
// same calls on the same objects, with the same names, counts and enums (only the values of
// uniforms differ, the animation's among them, which cannot raise an error). Such a frame asks
// glGetError nothing: in the browser every glGetError waits for the GPU process. What the count
// cannot see is GL_OUT_OF_MEMORY and a lost context, which WebGL reports itself.
unsigned long lastCount = 0;
bool lastFrameSteady = false;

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
    const unsigned long before = sceneChangeCount();
    const bool repeats = lastFrameSteady && before == lastCount;
    const unsigned long printedBefore = glErrorLinesPrinted();
    // A change within the frame (a model's slice, the panel drawn anew) lets its later checks ask.
    setGlErrorChecksPaused(repeats);
    drawFrame();
    setGlErrorChecksPaused(false);
    lastCount = sceneChangeCount();
    lastFrameSteady = lastCount == before && glErrorLinesPrinted() == printedBefore;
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
    // Frame rate 0: the browser's own pacing (requestAnimationFrame); simulate an infinite
    // loop so that nothing after this call runs while the page is open.
    emscripten_set_main_loop(browserFrame, 0, 1);
}
