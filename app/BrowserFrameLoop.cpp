// The frame loop in the browser: emscripten_set_main_loop calls one frame per display frame.
#include "app/FrameLoop.h"

#include <GLFW/glfw3.h>
#include <emscripten.h>
#include <imgui.h>

#include "app/Screenshot.h"
#include "panel/LightingPanel.h"
#include "scene/SceneSetup.h"

namespace {

GLFWwindow* loopWindow = nullptr;
bool firstFrameShown = false;

void browserFrame()
{
    if (glfwWindowShouldClose(loopWindow)) {
        // Escape: the program ends as on the desktop, and the page is told. The last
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
    drawFrame();
    takeRequestedScreenshot(loopWindow);
    glfwSwapBuffers(loopWindow);
    LightingPanel::FrameShown(start);
    if (!firstFrameShown) {
        firstFrameShown = true;
        EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(); document.body.dataset.ready = "1";);
    }
}

}  // namespace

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
