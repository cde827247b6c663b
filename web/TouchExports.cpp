// Touch and the page's on-screen keys: fingers on the panel become its mouse, fingers on the
// scene turn and move the camera, and a button presses a key through the program's own key
// handling (the panel's first, as a real key goes).
#include <GLFW/glfw3.h>
#include <emscripten.h>

#include "app/Touch.h"
#include "panel/LightingPanel.h"
#include "render/ChangeCount.h"

extern "C" {

// 1 when canvas pixel (x, y) lies on the shown panel: a finger put down there is the panel's.
EMSCRIPTEN_KEEPALIVE int litscene_panel_covers(double x, double y) { return LightingPanel::CoversPoint(x, y) ? 1 : 0; }

// A finger on the panel at canvas pixel (x, y): phase 0 moved, 1 down, 2 lifted, 3 lifted
// without a click (a second finger came).
EMSCRIPTEN_KEEPALIVE void litscene_panel_touch(int phase, double x, double y)
{
    noteSceneChange();
    LightingPanel::Touch(phase, x, y);
}

// Two fingers at canvas pixel (x, y) on the panel moved down by `pixels` canvas pixels.
EMSCRIPTEN_KEEPALIVE void litscene_panel_scroll(double x, double y, double pixels)
{
    noteSceneChange();
    LightingPanel::TouchScroll(x, y, pixels);
}

// One finger moved by (dx, dy) CSS pixels over the scene; two fingers' distance grew by `grown`.
EMSCRIPTEN_KEEPALIVE void litscene_touch_orbit(double dx, double dy)
{
    noteSceneChange();
    touchOrbit(dx, dy);
}
EMSCRIPTEN_KEEPALIVE void litscene_touch_pinch(double grown)
{
    noteSceneChange();
    touchPinch(grown);
}

// The key (a GLFW key code) pressed and released, without modifiers, through the window's key
// callback: the panel's chain, then the demo's handler, as for a key of the keyboard.
EMSCRIPTEN_KEEPALIVE int litscene_press_key(int key)
{
    noteSceneChange();
    GLFWwindow* window = glfwGetCurrentContext();
    if (!window || key < GLFW_KEY_SPACE || key > GLFW_KEY_LAST) return 0;
    const GLFWkeyfun handler = glfwSetKeyCallback(window, nullptr);
    glfwSetKeyCallback(window, handler);
    if (!handler) return 0;
    handler(window, key, 0, GLFW_PRESS, 0);
    handler(window, key, 0, GLFW_RELEASE, 0);
    return 1;
}

}  // extern "C"
