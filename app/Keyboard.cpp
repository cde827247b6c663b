// onKey: the key table's row for each key (keys/KeyTable.h), and the action of each command.
#include "app/Keyboard.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cmath>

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

void flipGlobalSwitch(bool& flag)
{
    flag = !flag;
    globalLighting.LoadIntoUbo();
}

// Lights 1 to 4 where the table has them.
void flipLight(int light)
{
    if (light < sceneLightCount()) {
        sceneLights[light].IsEnabled = !sceneLights[light].IsEnabled;
        updateLights();
    }
}

// The action of each command; the switch names every one (the compiler warns of one left out).
void act(KeyCommand command, GLFWwindow* window, int key)
{
    switch (command) {
    case KeyCommand::Quit:
#ifndef __EMSCRIPTEN__
        if (window) glfwSetWindowShouldClose(window, GLFW_TRUE);
#else
        // In the browser the page stays: Escape only cancels typing and closes pop-ups of the
        // lighting panel, which sees the key first; a page has no program to quit.
        (void)window;
#endif
        break;
    case KeyCommand::RunAnimation: runAnimation = !runAnimation; break;
    case KeyCommand::Wireframe: setWireframeMode(!wireframeMode); break;
    case KeyCommand::CullBackFaces: setCullBackFaces(!cullBackFaces); break;
    case KeyCommand::MeshFiner: setMeshResolution(meshResolution + 1); break;
    case KeyCommand::MeshCoarser: setMeshResolution(meshResolution - 1); break;
    case KeyCommand::Faster: scaleAnimationRate(1.4142135623730951); break;  // sqrt(2)
    case KeyCommand::Slower: scaleAnimationRate(std::sqrt(0.5)); break;
    case KeyCommand::HideObjects: hideSceneObjects = !hideSceneObjects; break;
    case KeyCommand::Emissive: flipGlobalSwitch(globalLighting.EnableEmissive); break;
    case KeyCommand::Ambient: flipGlobalSwitch(globalLighting.EnableAmbient); break;
    case KeyCommand::Diffuse: flipGlobalSwitch(globalLighting.EnableDiffuse); break;
    case KeyCommand::Specular: flipGlobalSwitch(globalLighting.EnableSpecular); break;
    case KeyCommand::LocalViewer: flipGlobalSwitch(globalLighting.LocalViewer); break;
    case KeyCommand::Light: flipLight(key - GLFW_KEY_1); break;
    // The view keys share their limits and the view refresh with the mouse.
    case KeyCommand::TurnLeft: changeView(-0.01, 0.0, 0.0); break;
    case KeyCommand::TurnRight: changeView(0.01, 0.0, 0.0); break;
    case KeyCommand::TiltUp: changeView(0.0, 0.01, 0.0); break;
    case KeyCommand::TiltDown: changeView(0.0, -0.01, 0.0); break;
    case KeyCommand::Closer: changeView(0.0, 0.0, -0.2); break;
    case KeyCommand::Farther: changeView(0.0, 0.0, 0.2); break;
    // The panel's input layer takes its key before onKey: nothing is left to do here.
    case KeyCommand::Panel: break;
    // Taken from the next frame, as shown.
    case KeyCommand::Screenshot: requestScreenshot(); break;
    case KeyCommand::SaveSetup: saveSetupFileNow(); break;
    case KeyCommand::ReloadShaders: reloadShaderPrograms(); break;
    case KeyCommand::Count: break;
    }
}

}  // namespace

void onKey(GLFWwindow* window, int key, int /*scancode*/, int action, int mods)
{
    if (action == GLFW_RELEASE) return;
    noteUserInput();
    const KeyRow* row = findKeyRow(key, mods);
    if (!row || (row->oncePerPress && action != GLFW_PRESS)) return;
    act(row->action, window, key);
}
