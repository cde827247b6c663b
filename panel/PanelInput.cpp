// Sharing the window's keyboard and mouse between the lighting panel and the demo.
#include "panel/PanelInput.h"

#include <GLFW/glfw3.h>
#include <imgui.h>
#include <backends/imgui_impl_glfw.h>

#include "panel/LightingPanel.h"

namespace {

// The demo's callbacks as they were before the panel was put in front of them.
GLFWkeyfun demoKey = nullptr;
GLFWcharfun demoChar = nullptr;
GLFWmousebuttonfun demoMouseButton = nullptr;
GLFWcursorposfun demoCursorPos = nullptr;
GLFWscrollfun demoScroll = nullptr;
GLFWwindowfocusfun demoFocus = nullptr;
GLFWcursorenterfun demoCursorEnter = nullptr;

// Before Init and after Shutdown there is no ImGui: events go to the demo alone.
bool imguiReady() { return LightingPanel::Initialised(); }

bool panelTakesKeyboard()
{
    return LightingPanel::Visible() &&
           panelCapturesInput(true, ImGui::GetIO().WantCaptureKeyboard);
}

void onPanelKey(GLFWwindow* window, int key, int scancode, int action, int mods)
{
    if (key == GLFW_KEY_F1) {
        if (action == GLFW_PRESS) LightingPanel::SetVisible(!LightingPanel::Visible());
        return;
    }
    if (imguiReady()) {
        // ImGui keeps its own key-down table; it sees every key, also while the panel is
        // hidden, so that no key is left down in it.
        ImGui_ImplGlfw_KeyCallback(window, key, scancode, action, mods);
        if (LightingPanel::Visible()) LightingPanel::NoteInput();
        if (panelTakesKeyboard()) return;
    }
    if (demoKey) demoKey(window, key, scancode, action, mods);
}

void onPanelChar(GLFWwindow* window, unsigned int codepoint)
{
    // Characters queue up in ImGui until its next frame: only a shown panel takes them.
    if (LightingPanel::Visible()) {
        ImGui_ImplGlfw_CharCallback(window, codepoint);
        LightingPanel::NoteInput();
    }
    if (panelTakesKeyboard()) return;
    if (demoChar) demoChar(window, codepoint);
}

void onPanelMouseButton(GLFWwindow* window, int button, int action, int mods)
{
    if (LightingPanel::Visible()) {
        ImGui_ImplGlfw_MouseButtonCallback(window, button, action, mods);
        LightingPanel::NoteInput();
    }
    // The demo's mouse handler sees every event and leaves alone those the panel wants
    // (LightingPanel::WantsMouse): it follows the pointer all the time.
    if (demoMouseButton) demoMouseButton(window, button, action, mods);
}

void onPanelCursorPos(GLFWwindow* window, double x, double y)
{
    // ImGui reads the pointer position itself when it draws the panel.
    if (LightingPanel::Visible()) LightingPanel::NoteInput();
    // The demo's mouse handler sees every event and leaves alone those the panel wants
    // (LightingPanel::WantsMouse): it follows the pointer all the time.
    if (demoCursorPos) demoCursorPos(window, x, y);
}

void onPanelScroll(GLFWwindow* window, double dx, double dy)
{
    if (LightingPanel::Visible()) {
        ImGui_ImplGlfw_ScrollCallback(window, dx, dy);
        LightingPanel::NoteInput();
    }
    // The demo's mouse handler sees every event and leaves alone those the panel wants
    // (LightingPanel::WantsMouse): it follows the pointer all the time.
    if (demoScroll) demoScroll(window, dx, dy);
}

void onPanelFocus(GLFWwindow* window, int focused)
{
    if (imguiReady()) {
        ImGui_ImplGlfw_WindowFocusCallback(window, focused);
        LightingPanel::NoteInput();
    }
    if (demoFocus) demoFocus(window, focused);
}

void onPanelCursorEnter(GLFWwindow* window, int entered)
{
    if (imguiReady()) {
        ImGui_ImplGlfw_CursorEnterCallback(window, entered);
        LightingPanel::NoteInput();
    }
    if (demoCursorEnter) demoCursorEnter(window, entered);
}

}  // namespace

bool panelCapturesInput(bool panelVisible, bool imguiWantsDevice)
{
    return panelVisible && imguiWantsDevice;
}

void installPanelCallbacks(GLFWwindow* window)
{
    demoKey = glfwSetKeyCallback(window, onPanelKey);
    demoChar = glfwSetCharCallback(window, onPanelChar);
    demoMouseButton = glfwSetMouseButtonCallback(window, onPanelMouseButton);
    demoCursorPos = glfwSetCursorPosCallback(window, onPanelCursorPos);
    demoScroll = glfwSetScrollCallback(window, onPanelScroll);
    demoFocus = glfwSetWindowFocusCallback(window, onPanelFocus);
    demoCursorEnter = glfwSetCursorEnterCallback(window, onPanelCursorEnter);
}

void removePanelCallbacks(GLFWwindow* window)
{
    glfwSetKeyCallback(window, demoKey);
    glfwSetCharCallback(window, demoChar);
    glfwSetMouseButtonCallback(window, demoMouseButton);
    glfwSetCursorPosCallback(window, demoCursorPos);
    glfwSetScrollCallback(window, demoScroll);
    glfwSetWindowFocusCallback(window, demoFocus);
    glfwSetCursorEnterCallback(window, demoCursorEnter);
}
