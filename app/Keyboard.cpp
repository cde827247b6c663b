// onKey: the key table's row for each key (keys/KeyTable.h), and the action of each row's
// command.
#include "app/Keyboard.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cmath>
#include <iterator>

#include "app/InputQuiet.h"
#include "app/Screenshot.h"
#include "app/ViewControl.h"
#include "keys/KeyTable.h"
#include "render/SharedState.h"
#include "scene/SceneControls.h"
#include "scene/SceneLights.h"
#include "scene/SceneSetup.h"
#include "scene/ShaderReload.h"
#include "setup/SetupFile.h"

namespace {

using KeyAction = void (*)(GLFWwindow* window, int key);

void flipGlobalSwitch(bool& flag)
{
    flag = !flag;
    globalLighting.LoadIntoUbo();
}

void quit(GLFWwindow* window, int)
{
#ifndef __EMSCRIPTEN__
    if (window) glfwSetWindowShouldClose(window, GLFW_TRUE);
#else
    // In the browser the page stays: Escape only cancels typing and closes pop-ups of the
    // lighting panel, which sees the key first; a page has no program to quit.
    (void)window;
#endif
}

// Lights 1 to 4 where the table has them.
void flipLight(GLFWwindow*, int key)
{
    const int light = key - GLFW_KEY_1;
    if (light < sceneLightCount()) {
        sceneLights[light].IsEnabled = !sceneLights[light].IsEnabled;
        updateLights();
    }
}

// The panel's input layer takes its key before onKey: nothing is left to do here.
void panelKey(GLFWwindow*, int) {}

// The view keys share their limits and the view refresh with the mouse.
void turnLeft(GLFWwindow*, int) { changeView(-0.01, 0.0, 0.0); }
void turnRight(GLFWwindow*, int) { changeView(0.01, 0.0, 0.0); }
void tiltUp(GLFWwindow*, int) { changeView(0.0, 0.01, 0.0); }
void tiltDown(GLFWwindow*, int) { changeView(0.0, -0.01, 0.0); }
void closer(GLFWwindow*, int) { changeView(0.0, 0.0, -0.2); }
void farther(GLFWwindow*, int) { changeView(0.0, 0.0, 0.2); }

struct KeyBinding {
    KeyCommand command;
    KeyAction act;
};

// One action for each command, in the order of KeyCommand.
constexpr KeyBinding bindings[] = {
    {KeyCommand::Quit, quit},
    {KeyCommand::RunAnimation, [](GLFWwindow*, int) { runAnimation = !runAnimation; }},
    {KeyCommand::Wireframe, [](GLFWwindow*, int) { setWireframeMode(!wireframeMode); }},
    {KeyCommand::CullBackFaces, [](GLFWwindow*, int) { setCullBackFaces(!cullBackFaces); }},
    {KeyCommand::MeshFiner, [](GLFWwindow*, int) { setMeshResolution(meshResolution + 1); }},
    {KeyCommand::MeshCoarser, [](GLFWwindow*, int) { setMeshResolution(meshResolution - 1); }},
    {KeyCommand::Faster, [](GLFWwindow*, int) { scaleAnimationRate(1.4142135623730951); }},  // sqrt(2)
    {KeyCommand::Slower, [](GLFWwindow*, int) { scaleAnimationRate(std::sqrt(0.5)); }},
    {KeyCommand::HideObjects, [](GLFWwindow*, int) { hideSceneObjects = !hideSceneObjects; }},
    {KeyCommand::Emissive, [](GLFWwindow*, int) { flipGlobalSwitch(globalLighting.EnableEmissive); }},
    {KeyCommand::Ambient, [](GLFWwindow*, int) { flipGlobalSwitch(globalLighting.EnableAmbient); }},
    {KeyCommand::Diffuse, [](GLFWwindow*, int) { flipGlobalSwitch(globalLighting.EnableDiffuse); }},
    {KeyCommand::Specular, [](GLFWwindow*, int) { flipGlobalSwitch(globalLighting.EnableSpecular); }},
    {KeyCommand::LocalViewer, [](GLFWwindow*, int) { flipGlobalSwitch(globalLighting.LocalViewer); }},
    {KeyCommand::Light, flipLight},
    {KeyCommand::TurnLeft, turnLeft},
    {KeyCommand::TurnRight, turnRight},
    {KeyCommand::TiltUp, tiltUp},
    {KeyCommand::TiltDown, tiltDown},
    {KeyCommand::Closer, closer},
    {KeyCommand::Farther, farther},
    {KeyCommand::Panel, panelKey},
    // Taken from the next frame, as shown.
    {KeyCommand::Screenshot, [](GLFWwindow*, int) { requestScreenshot(); }},
    {KeyCommand::SaveSetup, [](GLFWwindow*, int) { saveSetupFileNow(); }},
    {KeyCommand::ReloadShaders, [](GLFWwindow*, int) { reloadShaderPrograms(); }},
};
static_assert(std::size(bindings) == keyCommandCount, "one action for each key command");

constexpr bool bindingsInCommandOrder()
{
    for (std::size_t i = 0; i < std::size(bindings); i++)
        if (static_cast<std::size_t>(bindings[i].command) != i) return false;
    return true;
}
static_assert(bindingsInCommandOrder(), "the actions in the order of KeyCommand");

}  // namespace

void onKey(GLFWwindow* window, int key, int /*scancode*/, int action, int mods)
{
    if (action == GLFW_RELEASE) return;
    noteUserInput();
    const KeyRow* row = findKeyRow(key, mods);
    if (!row || (row->oncePerPress && action != GLFW_PRESS)) return;
    bindings[static_cast<std::size_t>(row->action)].act(window, key);
}
