// The mouse camera: drag and wheel events turned into changes of the view.
#include "app/Mouse.h"
#include "resets/ResetRegistry.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cmath>

#include "app/InputQuiet.h"
#include "app/ViewControl.h"
#include "display/DisplayPasses.h"
#include "panel/LightingPanel.h"
#include "render/ChangeCount.h"
#include "render/SharedState.h"
#include "scene/PixelProbe.h"

namespace {

// Pointer pixels to one pixel of the drag's scale: 1 on the desktop, the page's device pixel
// ratio in the browser (whose pointer comes in canvas pixels).
double pixelRatio = 1.0;

// A left-button drag is in progress: of the camera, or of the split's divider.
bool dragging = false;
bool draggingDivider = false;

// The pointer as the events last placed it. A button event from GLFW carries no position,
// and asking the X server would give where the pointer is now, later than the press.
struct Pointer {
    bool known = false;
    double x = 0.0, y = 0.0;
};
Pointer pointer;

// True while another part of the window (the lighting panel over the scene) wants the mouse.
bool mouseWantedElsewhere() { return LightingPanel::WantsMouse(); }

}  // namespace

void inspectAt(double x, double y)
{
    int width = windowWidth, height = windowHeight;
    if (GLFWwindow* window = glfwGetCurrentContext()) glfwGetWindowSize(window, &width, &height);
    requestPixelInspection(x, y, width, height, windowWidth, windowHeight);
}

void handleMouseEvent(const MouseEvent& event)
{
    // The pointer is followed even while the events go elsewhere, so that a drag never jumps.
    const Pointer before = pointer;
    if (event.kind != MouseEvent::Wheel) pointer = {true, event.x, event.y};
    // A release always ends the drag, wherever the pointer is, so that a drag never sticks.
    if (event.kind == MouseEvent::Button && event.button == GLFW_MOUSE_BUTTON_LEFT &&
        event.action == GLFW_RELEASE) {
        dragging = false;
        draggingDivider = false;
        return;
    }
    if (mouseWantedElsewhere()) return;

    switch (event.kind) {
    case MouseEvent::Button:
        if (event.button == GLFW_MOUSE_BUTTON_LEFT && event.action == GLFW_PRESS) {
            draggingDivider = onSplitDivider(event.x);
            dragging = !draggingDivider;
        }
        // With the panel open, a right-click inspects the pixel under the pointer.
        if (event.button == GLFW_MOUSE_BUTTON_RIGHT && event.action == GLFW_PRESS && LightingPanel::Visible())
            inspectAt(event.x, event.y);
        break;
    case MouseEvent::Move: {
        if (draggingDivider) dragSplitDivider(event.x);
        if (!dragging || !before.known) break;
        const double dx = event.x - before.x, dy = event.y - before.y;
        if (dx != 0.0 || dy != 0.0) changeView(-dx * mouseRadiansPerPixel / pixelRatio, dy * mouseRadiansPerPixel / pixelRatio, 0.0);
        break;
    }
    case MouseEvent::Wheel:
        if (event.notches != 0.0) changeView(0.0, 0.0, -event.notches * mouseDistancePerNotch);
        break;
    }
}

void onMouseButton(GLFWwindow* window, int button, int action, int /*mods*/)
{
    noteSceneChange();
    noteUserInput();
    MouseEvent event;
    event.kind = MouseEvent::Button;
    event.button = button;
    event.action = action;
    if (pointer.known) {
        event.x = pointer.x;
        event.y = pointer.y;
    } else if (window) {
        glfwGetCursorPos(window, &event.x, &event.y);
    }
    handleMouseEvent(event);
}

void onCursorPos(GLFWwindow* /*window*/, double x, double y)
{
    noteSceneChange();
    MouseEvent event;
    event.kind = MouseEvent::Move;
    event.x = x;
    event.y = y;
    handleMouseEvent(event);
}

void onScroll(GLFWwindow* /*window*/, double /*xOffset*/, double yOffset)
{
    noteSceneChange();
    noteUserInput();
    MouseEvent event;
    event.kind = MouseEvent::Wheel;
    event.notches = yOffset;
    handleMouseEvent(event);
}

void registerMouseCallbacks(GLFWwindow* window)
{
    glfwSetMouseButtonCallback(window, onMouseButton);
    glfwSetCursorPosCallback(window, onCursorPos);
    glfwSetScrollCallback(window, onScroll);
}

void setMousePixelRatio(double ratio) { pixelRatio = std::isfinite(ratio) && ratio > 0.0 ? ratio : 1.0; }

void resetMouseState()
{
    dragging = false;
    draggingDivider = false;
    pixelRatio = 1.0;
    pointer = Pointer{};
}

namespace {
const ResetRegistration registration("app/Mouse", resetMouseState);
}
