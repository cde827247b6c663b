// Sharing the window's keyboard and mouse between the lighting panel and the demo.
#include "panel/PanelInput.h"
#include "resets/ResetRegistry.h"

#include <GLFW/glfw3.h>
#include <imgui.h>
#include <backends/imgui_impl_glfw.h>

#include <algorithm>
#include <cfloat>

#include "panel/PanelVisibility.h"
#include "render/ChangeCount.h"

namespace {

// The demo's callbacks as they were before the panel was put in front of them.
GLFWkeyfun demoKey = nullptr;
GLFWcharfun demoChar = nullptr;
GLFWmousebuttonfun demoMouseButton = nullptr;
GLFWcursorposfun demoCursorPos = nullptr;
GLFWscrollfun demoScroll = nullptr;
GLFWwindowfocusfun demoFocus = nullptr;
GLFWcursorenterfun demoCursorEnter = nullptr;

std::deque<PanelEvent> queue;

// Where pasted text goes when its Paste event is handed on (queuePanelPaste).
void (*pasteTarget)(const std::string&) = nullptr;

void applyPaste(const PanelEvent& e)
{
    if (pasteTarget) pasteTarget(e.text);
}

bool isPasteKey(const PanelEvent& e)
{
    return e.kind == PanelEvent::Kind::Key && e.code == GLFW_KEY_V && e.action == GLFW_PRESS &&
           (e.mods & (GLFW_MOD_CONTROL | GLFW_MOD_SUPER)) != 0;
}

// The pointer as the events handed to ImGui so far left it.
bool pointerKnown = false;
bool pointerInside = true;
double pointerX = 0.0, pointerY = 0.0;
bool buttonsDown[ImGuiMouseButton_COUNT] = {};

bool isPress(const PanelEvent& e)
{
    return (e.kind == PanelEvent::Kind::Key && e.action != GLFW_RELEASE) || e.kind == PanelEvent::Kind::MouseButton;
}

// A key with the panel hidden: ImGui's key table follows it, the demo acts on it.
void keyToDemo(GLFWwindow* window, const PanelEvent& e)
{
    ImGui_ImplGlfw_KeyCallback(window, e.code, e.scancode, e.action, e.mods);
    if (demoKey) demoKey(window, e.code, e.scancode, e.action, e.mods);
}

void queueEvent(const PanelEvent& e)
{
    queue.push_back(e);
    notePanelEvent();
}

void onPanelKey(GLFWwindow* window, int key, int scancode, int action, int mods)
{
    noteSceneChange();
    const PanelEvent e{PanelEvent::Kind::Key, key, scancode, action, mods};
    if (panelShown()) {
        queueEvent(e);
        return;
    }
    if (key == GLFW_KEY_F1) {
        if (action == GLFW_PRESS) showPanel(true);
        return;
    }
    keyToDemo(window, e);
}

void onPanelChar(GLFWwindow* window, unsigned int codepoint)
{
    noteSceneChange();
    if (panelShown()) {
        PanelEvent e{PanelEvent::Kind::Char};
        e.codepoint = codepoint;
        queueEvent(e);
        return;
    }
    if (demoChar) demoChar(window, codepoint);
}

// The demo's mouse handler sees every event at once and leaves alone those the panel wants
// (LightingPanel::WantsMouse): it follows the pointer all the time. ImGui gets them in order
// with the keys.
void onPanelMouseButton(GLFWwindow* window, int button, int action, int mods)
{
    noteSceneChange();
    if (panelShown()) queueEvent(PanelEvent{PanelEvent::Kind::MouseButton, button, 0, action, mods});
    if (demoMouseButton) demoMouseButton(window, button, action, mods);
}

void onPanelCursorPos(GLFWwindow* window, double x, double y)
{
    noteSceneChange();
    if (panelShown()) {
        PanelEvent e{PanelEvent::Kind::CursorPos};
        e.x = x;
        e.y = y;
        queueEvent(e);
    }
    if (demoCursorPos) demoCursorPos(window, x, y);
}

void onPanelScroll(GLFWwindow* window, double dx, double dy)
{
    noteSceneChange();
    if (panelShown()) {
        PanelEvent e{PanelEvent::Kind::Scroll};
        e.x = dx;
        e.y = dy;
        queueEvent(e);
    }
    if (demoScroll) demoScroll(window, dx, dy);
}

void onPanelFocus(GLFWwindow* window, int focused)
{
    noteSceneChange();
    if (panelShown()) queueEvent(PanelEvent{PanelEvent::Kind::Focus, focused});
    else ImGui_ImplGlfw_WindowFocusCallback(window, focused);
    if (demoFocus) demoFocus(window, focused);
}

void onPanelCursorEnter(GLFWwindow* window, int entered)
{
    noteSceneChange();
    if (panelShown()) queueEvent(PanelEvent{PanelEvent::Kind::CursorEnter, entered});
    ImGui_ImplGlfw_CursorEnterCallback(window, entered);
    if (demoCursorEnter) demoCursorEnter(window, entered);
}

}  // namespace

std::size_t panelBatchLength(const std::deque<PanelEvent>& events)
{
    std::size_t n = 0;
    while (n < events.size()) {
        const PanelEvent& e = events[n++];
        if (!isPress(e)) {
            // A key let go and pressed again before a frame: ImGui must see it up for a frame,
            // or the second press (a second Ctrl+V, a second Backspace) is lost.
            if (e.kind == PanelEvent::Kind::Key && e.action == GLFW_RELEASE) {
                const auto next = std::find_if(events.begin() + static_cast<std::ptrdiff_t>(n), events.end(), isPress);
                if (next != events.end() && next->kind == PanelEvent::Kind::Key && next->code == e.code) break;
            }
            continue;
        }
        // The characters a key press gives come right after it and belong with it.
        if (e.kind == PanelEvent::Kind::Key)
            while (n < events.size() && events[n].kind == PanelEvent::Kind::Char) n++;
        break;
    }
    return n;
}

bool panelCapturesInput(bool panelVisible, bool editingOrPopup) { return panelVisible && editingOrPopup; }

bool panelInputQueued() { return !queue.empty(); }

bool handPanelInputBatch(GLFWwindow* window, bool editingOrPopup)
{
    const bool toPanel = panelCapturesInput(panelShown(), editingOrPopup);
    bool escapeToPanel = false;
    std::size_t n = panelBatchLength(queue);
    while (n-- > 0 && panelShown()) {
        const PanelEvent e = queue.front();
        queue.pop_front();
        switch (e.kind) {
        case PanelEvent::Kind::Key:
            if (e.code == GLFW_KEY_F1) {
                // The panel's own key, also while a field is edited; the demo never sees it.
                if (e.action == GLFW_PRESS) showPanel(false);
                break;
            }
            // ImGui's key table follows every key; the demo acts only on those not captured.
            ImGui_ImplGlfw_KeyCallback(window, e.code, e.scancode, e.action, e.mods);
            if (!toPanel && demoKey) demoKey(window, e.code, e.scancode, e.action, e.mods);
            if (toPanel && e.code == GLFW_KEY_ESCAPE && e.action == GLFW_PRESS) escapeToPanel = true;
            break;
        case PanelEvent::Kind::Char:
            if (toPanel) ImGui_ImplGlfw_CharCallback(window, e.codepoint);
            else if (demoChar) demoChar(window, e.codepoint);
            break;
        case PanelEvent::Kind::MouseButton:
            if (e.code >= 0 && e.code < ImGuiMouseButton_COUNT) buttonsDown[e.code] = e.action == GLFW_PRESS;
            break;
        case PanelEvent::Kind::CursorPos:
            pointerKnown = true;
            pointerInside = true;
            pointerX = e.x;
            pointerY = e.y;
            break;
        case PanelEvent::Kind::CursorEnter:
            pointerInside = e.code != 0;
            break;
        case PanelEvent::Kind::Scroll:
            ImGui_ImplGlfw_ScrollCallback(window, e.x, e.y);
            break;
        case PanelEvent::Kind::Focus:
            ImGui_ImplGlfw_WindowFocusCallback(window, e.code);
            break;
        case PanelEvent::Kind::Paste:
            applyPaste(e);
            break;
        }
    }
    return escapeToPanel;
}

// The pointer at (x, y), as a touch or a scroll reaches the panel there.
static void queueCursorAt(double x, double y)
{
    PanelEvent at{PanelEvent::Kind::CursorPos};
    at.x = x;
    at.y = y;
    queueEvent(at);
}

void queuePanelTouch(PanelTouch touch, double x, double y)
{
    if (!panelShown()) return;
    queueCursorAt(x, y);
    if (touch == PanelTouch::Move) return;
    if (touch == PanelTouch::Cancel) queueEvent(PanelEvent{PanelEvent::Kind::CursorEnter, 0});
    const int action = touch == PanelTouch::Press ? GLFW_PRESS : GLFW_RELEASE;
    queueEvent(PanelEvent{PanelEvent::Kind::MouseButton, GLFW_MOUSE_BUTTON_LEFT, 0, action, 0});
    if (touch == PanelTouch::Release) queueEvent(PanelEvent{PanelEvent::Kind::CursorEnter, 0});
}

void queuePanelScroll(double x, double y, double notches)
{
    if (!panelShown()) return;
    queueCursorAt(x, y);
    PanelEvent wheel{PanelEvent::Kind::Scroll};
    wheel.y = notches;
    queueEvent(wheel);
}

void applyPanelPointer()
{
    ImGuiIO& io = ImGui::GetIO();
    if (pointerKnown) io.MousePos = pointerInside ? ImVec2(static_cast<float>(pointerX), static_cast<float>(pointerY))
                                                  : ImVec2(-FLT_MAX, -FLT_MAX);
    for (int i = 0; i < ImGuiMouseButton_COUNT; i++) io.MouseDown[i] = buttonsDown[i];
}

void flushPanelInput(GLFWwindow* window)
{
    while (!queue.empty()) {
        const PanelEvent e = queue.front();
        queue.pop_front();
        // The mouse events reached the demo when they came; the keys go now, in order.
        if (e.kind == PanelEvent::Kind::Key && e.code != GLFW_KEY_F1) keyToDemo(window, e);
        else if (e.kind == PanelEvent::Kind::Key && e.action == GLFW_PRESS && panelSetUp()) {
            // F1 shows the panel again: the rest waits for its next frame.
            showPanel(true);
            return;
        }
        else if (e.kind == PanelEvent::Kind::Char && demoChar) demoChar(window, e.codepoint);
        else if (e.kind == PanelEvent::Kind::Focus) ImGui_ImplGlfw_WindowFocusCallback(window, e.code);
        else if (e.kind == PanelEvent::Kind::Paste) applyPaste(e);
    }
}

void queuePanelPaste(const std::string& text, void (*setClipboard)(const std::string&))
{
    pasteTarget = setClipboard;
    PanelEvent e{PanelEvent::Kind::Paste};
    e.text = text;
    // The browser sends the paste right after the key press; the press waits for ImGui's frame.
    const auto press = std::find_if(queue.rbegin(), queue.rend(), isPasteKey);
    if (press == queue.rend()) applyPaste(e);
    else queue.insert(press.base() - 1, e);
}

void clearPanelInput()
{
    queue.clear();
    pointerKnown = false;
    pointerInside = true;
    pointerX = pointerY = 0.0;
    for (bool& b : buttonsDown) b = false;
    pasteTarget = nullptr;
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
    clearPanelInput();
}

namespace {
const ResetRegistration registration("panel/PanelInput", clearPanelInput);
}
