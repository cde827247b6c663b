// The frame loop in the browser: emscripten_set_main_loop calls one frame per display frame.
#include "app/FrameLoop.h"

#include <GLFW/glfw3.h>
#include <emscripten.h>

#include "app/Screenshot.h"
#include "panel/LightingPanel.h"
#include "scene/SceneSetup.h"

namespace {

GLFWwindow* loopWindow = nullptr;
bool firstFrameShown = false;

void browserFrame()
{
    if (glfwWindowShouldClose(loopWindow)) {
        // Escape: the program ends as on the desktop, and the page is told.
        emscripten_cancel_main_loop();
        releaseSceneMeshes();
        glfwTerminate();
        EM_ASM(if (Module.onProgramEnd) Module.onProgramEnd(););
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

void runBrowserFrameLoop(GLFWwindow* window)
{
    loopWindow = window;
    // Frame rate 0: the browser's own pacing (requestAnimationFrame); simulate an infinite
    // loop so that nothing after this call runs while the page is open.
    emscripten_set_main_loop(browserFrame, 0, 1);
}
