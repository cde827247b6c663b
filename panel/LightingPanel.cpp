// The lighting panel's life: ImGui set-up, showing and hiding, and its part of each frame.
#include "panel/LightingPanel.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <imgui.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>

#include "panel/FrameTimer.h"
#include "panel/PanelInput.h"
#include "panel/PanelWindow.h"

namespace {

bool initialised = false;
bool visible = false;
FrameTimer frameTimer;
PanelInfo info;

std::string glText(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "unknown";
}

}  // namespace

void LightingPanel::Init(GLFWwindow* window)
{
    if (initialised || !window) return;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // The program writes no files: no imgui.ini, no log.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    // The back end's own callbacks stay out: the panel's chain (PanelInput) feeds it instead.
    ImGui_ImplGlfw_InitForOpenGL(window, false);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    installPanelCallbacks(window);
    info.renderer = glText(GL_RENDERER);
    info.glVersion = glText(GL_VERSION);
    initialised = true;
}

void LightingPanel::Shutdown()
{
    if (!initialised) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
    initialised = false;
    visible = false;
}

bool LightingPanel::Initialised() { return initialised; }

bool LightingPanel::Visible() { return visible; }

void LightingPanel::SetVisible(bool show) { visible = show && initialised; }

void LightingPanel::Frame()
{
    if (!initialised) return;
    frameTimer.Tick(glfwGetTime());
    if (!visible) return;

    info.frameSeconds = frameTimer.MeanSeconds();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();
    bool keepOpen = true;
    drawPanelWindow(info, keepOpen);
    if (!keepOpen) visible = false;  // the window's close button
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void LightingPanel::SetShaderMessages(const std::string& messages) { info.shaderMessages = messages; }

const std::string& LightingPanel::ShaderMessages() { return info.shaderMessages; }
