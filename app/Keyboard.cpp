// onKey: maps every key of the demo to its action.
#include "app/Keyboard.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>

#include "app/InputQuiet.h"
#include "app/Screenshot.h"
#include "app/ViewControl.h"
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

}  // namespace

void onKey(GLFWwindow* window, int key, int /*scancode*/, int action, int mods)
{
    if (action == GLFW_RELEASE) return;
    noteUserInput();
    // Only M and F read Shift, and S Control.
    const bool shift = (mods & GLFW_MOD_SHIFT) != 0;

    switch (key) {
    case GLFW_KEY_ESCAPE:
#ifndef __EMSCRIPTEN__
        if (window) glfwSetWindowShouldClose(window, GLFW_TRUE);
#else
        // In the browser the page stays: Escape only cancels typing and closes pop-ups of the
        // lighting panel, which sees the key first; a page has no program to quit.
        (void)window;
#endif
        break;
    case GLFW_KEY_R:
        runAnimation = !runAnimation;
        break;
    case GLFW_KEY_1:
    case GLFW_KEY_2:
    case GLFW_KEY_3:
    case GLFW_KEY_4:
        // Lights 1 to 4 where the table has them.
        if (key - GLFW_KEY_1 < sceneLightCount()) {
            sceneLights[key - GLFW_KEY_1].IsEnabled = !sceneLights[key - GLFW_KEY_1].IsEnabled;
            updateLights();
        }
        break;
    case GLFW_KEY_W:
        setWireframeMode(!wireframeMode);
        break;
    case GLFW_KEY_C:
        setCullBackFaces(!cullBackFaces);
        break;
    case GLFW_KEY_M:
        setMeshResolution(shift ? meshResolution + 1 : meshResolution - 1);
        break;
    case GLFW_KEY_F:
        scaleAnimationRate(shift ? 1.4142135623730951 : std::sqrt(0.5));  // sqrt(2) or its inverse
        break;
    case GLFW_KEY_Q:
        hideSceneObjects = !hideSceneObjects;
        break;
    case GLFW_KEY_P:
        // One picture a press, not one a key repeat; taken from the next frame, as shown.
        if (action == GLFW_PRESS) requestScreenshot();
        break;
    case GLFW_KEY_E:
        flipGlobalSwitch(globalLighting.EnableEmissive);
        break;
    case GLFW_KEY_A:
        flipGlobalSwitch(globalLighting.EnableAmbient);
        break;
    case GLFW_KEY_D:
        flipGlobalSwitch(globalLighting.EnableDiffuse);
        break;
    case GLFW_KEY_S:
        // Ctrl+S saves the setup, once a press; S without Control switches specular light.
        if (mods & GLFW_MOD_CONTROL) {
            if (action == GLFW_PRESS) saveSetupFileNow();
        } else {
            flipGlobalSwitch(globalLighting.EnableSpecular);
        }
        break;
    case GLFW_KEY_V:
        flipGlobalSwitch(globalLighting.LocalViewer);
        break;
    // The view keys share their limits and the view refresh with the mouse.
    case GLFW_KEY_RIGHT:
        changeView(0.01, 0.0, 0.0);
        break;
    case GLFW_KEY_LEFT:
        changeView(-0.01, 0.0, 0.0);
        break;
    case GLFW_KEY_UP:
        changeView(0.0, 0.01, 0.0);
        break;
    case GLFW_KEY_DOWN:
        changeView(0.0, -0.01, 0.0);
        break;
    case GLFW_KEY_HOME:
        changeView(0.0, 0.0, -0.2);
        break;
    case GLFW_KEY_END:
        changeView(0.0, 0.0, 0.2);
        break;
    case GLFW_KEY_F5:
        // Once a press: holding the key down does not rebuild over and over.
        if (action == GLFW_PRESS) reloadShaderPrograms();
        break;
    default:
        break;
    }
}
