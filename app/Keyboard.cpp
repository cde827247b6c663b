// onKey: the key table's row for each key (keys/KeyTable.h), and the action of each command.
#include "app/Keyboard.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cmath>

#include "app/InputQuiet.h"
#include "app/Screenshot.h"
#include "app/ViewControl.h"
#include "keys/KeyTable.h"
#include "render/ChangeCount.h"
#include "render/SharedState.h"
#include "scene/SceneEdits.h"
#include "scene/SceneLights.h"
#include "scene/SceneSetup.h"
#include "scene/ShaderReload.h"
#include "setup/SetupFile.h"

namespace {

void flipGlobalSwitch(GlobalSwitch which) { editGlobalSwitch(which, !globalSwitch(which)); }

// Lights 1 to 4 where the table has them.
void flipLight(int light)
{
    if (light < sceneLightCount()) editLightEnabled(light, !sceneLights[light].IsEnabled);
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
    case KeyCommand::RunAnimation: editAnimationRun(!runAnimation); break;
    case KeyCommand::Wireframe: editWireframe(!wireframeMode); break;
    case KeyCommand::CullBackFaces: editCulling(!cullBackFaces); break;
    case KeyCommand::MeshFiner: editMeshResolution(meshResolution + 1); break;
    case KeyCommand::MeshCoarser: editMeshResolution(meshResolution - 1); break;
    case KeyCommand::Faster: editScaleAnimationRate(1.4142135623730951); break;  // sqrt(2)
    case KeyCommand::Slower: editScaleAnimationRate(std::sqrt(0.5)); break;
    case KeyCommand::HideObjects: editHideObjects(!hideSceneObjects); break;
    case KeyCommand::Emissive: flipGlobalSwitch(GlobalSwitch::Emissive); break;
    case KeyCommand::Ambient: flipGlobalSwitch(GlobalSwitch::Ambient); break;
    case KeyCommand::Diffuse: flipGlobalSwitch(GlobalSwitch::Diffuse); break;
    case KeyCommand::Specular: flipGlobalSwitch(GlobalSwitch::Specular); break;
    case KeyCommand::LocalViewer: flipGlobalSwitch(GlobalSwitch::LocalViewer); break;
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
    noteSceneChange();  // an event of the window: the frame after it asks glGetError again
    if (action == GLFW_RELEASE) return;
    noteUserInput();
    const KeyRow* row = findKeyRow(key, mods);
    if (!row || (row->oncePerPress && action != GLFW_PRESS)) return;
    act(row->action, window, key);
}
