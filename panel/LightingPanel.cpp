// The lighting panel's life: ImGui set-up, showing and hiding, and its part of each frame.
#include "panel/LightingPanel.h"
#include "resets/ResetRegistry.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <imgui.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <vector>

#ifdef __EMSCRIPTEN__
#include "panel/BrowserClipboard.h"
#endif
#include "panel/FrameTimer.h"
#include "panel/NumericFields.h"
#include "panel/PanelLayer.h"
#include "panel/PanelInput.h"
#include "panel/PanelItemPlaces.h"
#include "panel/PanelScale.h"
#include "panel/PanelVisibility.h"
#include "panel/PanelWindow.h"
#include "render/ChangeCount.h"
#include "render/GlText.h"

namespace {

// The window the panel is set up on; null before Init and after Shutdown.
GLFWwindow* panelWindow = nullptr;
FrameTimer frameTimer;
PanelInfo info;
PanelLayer layer;

// The panel is drawn again only when it may look different: for a few frames after an event
// (PanelVisibility), every frame while a text field is being edited or a button is held, and
// once a second for the frame-time line.
const double statsInterval = 1.0;
const int maxSettlingFrames = 4;
double nextStatsTime = 0.0;
int layerWidth = 0, layerHeight = 0;

#ifdef __EMSCRIPTEN__
// WebGL 2: the back end's OpenGL ES 3.0 shaders.
const char* const panelGlslVersion = "#version 300 es";
#else
const char* const panelGlslVersion = "#version 330 core";
#endif

// Opaque, square windows and pop-ups, so that copying their rectangles from the layer gives
// the same pixels as drawing them onto the scene.
void makeWindowsOpaque()
{
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 0.0f;
    style.PopupRounding = 0.0f;
    for (ImGuiCol c : {ImGuiCol_WindowBg, ImGuiCol_PopupBg, ImGuiCol_TitleBg, ImGuiCol_TitleBgActive,
                       ImGuiCol_TitleBgCollapsed, ImGuiCol_MenuBarBg})
        style.Colors[c].w = 1.0f;
}

// The framebuffer rectangles of the windows that this frame's draw data draws.
std::vector<PanelRect> drawnWindows(const ImDrawData& data, int fbWidth, int fbHeight)
{
    std::vector<PanelRect> rects;
    const ImVec2 scale = data.FramebufferScale;
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows) {
        if (std::find(data.CmdLists, data.CmdLists + data.CmdListsCount, w->DrawList) ==
            data.CmdLists + data.CmdListsCount)
            continue;
        const int x0 = std::max(0, static_cast<int>(std::floor(w->Pos.x * scale.x)));
        const int x1 = std::min(fbWidth, static_cast<int>(std::ceil((w->Pos.x + w->Size.x) * scale.x)));
        const int top = std::max(0, static_cast<int>(std::floor(w->Pos.y * scale.y)));
        const int bottom = std::min(fbHeight, static_cast<int>(std::ceil((w->Pos.y + w->Size.y) * scale.y)));
        if (x0 < x1 && top < bottom) rects.push_back(PanelRect{x0, fbHeight - bottom, x1, fbHeight - top});
    }
    return rects;
}

// The state that decides where the next key goes: a field being edited or a pop-up open, as
// the last ImGui frame left them.
bool editingOrPopup() { return textFieldActive() || ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopup); }

// ImGui has not yet done all that the last events ask for: a slider's text field opens, or Tab
// moves the keyboard focus (to the next field, which it then opens), in the next frame.
bool panelSettling()
{
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    return numericFieldOpening() || g.NavMoveSubmitted || g.NavMoveForwardToNextFrame || g.NavNextActivateId != 0;
}

bool panelMayHaveChanged(double now, int fbWidth, int fbHeight)
{
    const ImGuiIO& io = ImGui::GetIO();
    return panelFramesPending() || now >= nextStatsTime || io.WantTextInput || ImGui::IsAnyMouseDown() ||
           panelSettling() || fbWidth != layerWidth || fbHeight != layerHeight;
}

// One ImGui frame of the panel; drawn into the layer when `draw`, else only run to take in
// the input handed to ImGui before it.
void panelFrame(bool draw, bool escapeToPanel, int fbWidth, int fbHeight)
{
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    applyPanelPointer();
    ImGuiIO& io = ImGui::GetIO();
    if (io.DeltaTime <= 0.0f) io.DeltaTime = 1e-6f;  // frames taken in quick succession
    ImGui::NewFrame();
    // Escape closes the top pop-up, unless a field in it is edited: the field takes it then.
    ImGuiContext& g = *ImGui::GetCurrentContext();
    if (escapeToPanel && !textFieldActive() && g.OpenPopupStack.Size > 0)
        ImGui::ClosePopupToLevel(g.OpenPopupStack.Size - 1, true);
    bool keepOpen = true;
    drawPanelWindow(info, keepOpen);
    writePanelItems();
    if (!keepOpen) showPanel(false);  // the window's close button
    if (!draw) {
        ImGui::EndFrame();
        return;
    }
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    const GLint previous = layer.Begin(fbWidth, fbHeight);
    ImGui_ImplOpenGL3_RenderDrawData(data);
    layer.End(previous, drawnWindows(*data, fbWidth, fbHeight));
}

void drawPanelIntoLayer(double now, int fbWidth, int fbHeight)
{
    noteSceneChange();  // the layer is drawn anew (input, the stats once a second): its calls are checked
    takePanelFrame();
    if (now >= nextStatsTime) nextStatsTime = now + statsInterval;
    layerWidth = fbWidth;
    layerHeight = fbHeight;
    info.frameSeconds = frameTimer.MeanIntervalSeconds();
    info.drawSeconds = frameTimer.MeanDrawSeconds();
    panelFrame(true, false, fbWidth, fbHeight);
}

}  // namespace

void LightingPanel::Init(GLFWwindow* window)
{
    if (panelWindow || !window) return;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // The program writes no files: no imgui.ini, no log.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    makeWindowsOpaque();
    // The back end's own callbacks stay out: the panel's chain (PanelInput) feeds it instead.
#ifdef __EMSCRIPTEN__
    // The browser's GLFW has no clipboard (its calls keep a text of their own): copy and
    // paste go to the browser's clipboard instead (BrowserClipboard). It has no pointer shapes
    // either and cannot hide the pointer; the back end's pointer update would only leave
    // pointer lock.
    ImGui_ImplGlfw_InitForOpenGL(window, false);
    useBrowserClipboard(io);
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
#else
    ImGui_ImplGlfw_InitForOpenGL(window, false);
#endif
    ImGui_ImplOpenGL3_Init(panelGlslVersion);
    installPanelCallbacks(window);
    panelWindow = window;
    setPanelSetUp(true);
    info.renderer = glText(GL_RENDERER);
    info.glVersion = glText(GL_VERSION);
}

void LightingPanel::Shutdown()
{
    if (!panelWindow) return;
    resetNumericFields();
    removePanelCallbacks(panelWindow);
    panelWindow = nullptr;
    layer.Release();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
    forgetPanelScale();
    setPanelSetUp(false);
    showPanel(false);
}

bool LightingPanel::Initialised() { return panelWindow != nullptr; }

bool LightingPanel::Visible() { return panelShown(); }

bool LightingPanel::WantsMouse()
{
    return panelShown() && panelCapturesInput(true, ImGui::GetIO().WantCaptureMouse);
}

void LightingPanel::SetVisible(bool show) { showPanel(show); }

void LightingPanel::NoteInput() { notePanelEvent(); }

void LightingPanel::HandQueuedInput()
{
    // A new scale before any ImGui frame of this browser frame: fonts are rebuilt between frames.
    if (panelWindow && applyPanelScale()) NoteInput();
    if (!panelWindow || !(panelShown() || panelInputQueued())) return;
    // Asked only when there is something to hand over: in the browser it would wait for the
    // GPU process in every frame.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The queued events, batch by batch, each routed by the state the ones before it left.
    while (panelShown() || panelInputQueued()) {
        if (!panelShown()) {
            flushPanelInput(panelWindow);
            if (!panelShown()) break;
            continue;
        }
        if (!panelInputQueued()) break;
        // Frames of their own until the last batch has had its effect, before the next key is
        // routed (a few at most: ImGui takes two to move the focus and open a field).
        for (int i = 0; i < maxSettlingFrames && panelSettling(); i++) panelFrame(false, false, viewport[2], viewport[3]);
        const bool escape = handPanelInputBatch(panelWindow, editingOrPopup());
        if (panelShown()) panelFrame(false, escape, viewport[2], viewport[3]);
    }
}

void LightingPanel::StartFrame()
{
    if (!panelWindow) return;
    HandQueuedInput();
    if (!panelShown()) return;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double now = glfwGetTime();
    if (panelMayHaveChanged(now, viewport[2], viewport[3])) drawPanelIntoLayer(now, viewport[2], viewport[3]);
}

void LightingPanel::PrepareFrame()
{
    if (panelWindow && panelShown()) layer.MaskDepth();
}

void LightingPanel::Frame()
{
    if (panelWindow && panelShown()) layer.Composite();
}

void LightingPanel::FrameShown(double start)
{
    if (!panelWindow || !panelShown()) return;
    // Only a shown panel waits for the GPU: it reports the whole frame's work, not the time
    // the frame was handed over.
    glFinish();
    frameTimer.Frame(start, glfwGetTime() - start);
}

void LightingPanel::SetScale(float scale) { requestPanelScale(scale); }

bool LightingPanel::CoversPoint(double x, double y)
{
    if (!panelWindow || !panelShown()) return false;
    if (ImGui::GetCurrentContext()->OpenPopupStack.Size > 0 || ImGui::GetIO().WantTextInput) return true;
    const ImVec2 point(static_cast<float>(x), static_cast<float>(y));
    for (const ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
        if (w->Active && !w->Hidden && w->Rect().Contains(point)) return true;
    return false;
}

void LightingPanel::Touch(int phase, double x, double y)
{
    const PanelTouch touches[] = {PanelTouch::Move, PanelTouch::Press, PanelTouch::Release, PanelTouch::Cancel};
    if (panelWindow && phase >= 0 && phase <= 3) queuePanelTouch(touches[phase], x, y);
}

void LightingPanel::TouchScroll(double x, double y, double pixels)
{
    // ImGui scrolls a window by five lines of its font a notch (less in a very low window).
    if (panelWindow && pixels != 0.0) queuePanelScroll(x, y, pixels / (5.0 * panelFontPixels()));
}

void resetLightingPanelState()
{
    frameTimer = FrameTimer{};
    info.frameSeconds = info.drawSeconds = 0.0;
    nextStatsTime = 0.0;
    layerWidth = layerHeight = 0;
}

namespace {
const ResetRegistration registration("panel/LightingPanel", resetLightingPanelState);
}
