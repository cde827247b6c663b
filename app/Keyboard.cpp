#include "app/Keyboard.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>

#include "app/AppState.h"
#include "app/GlErrors.h"
#include "app/Screenshot.h"
#include "app/ViewControl.h"
#include "scene/RippleSurface.h"
#include "scene/SceneLights.h"
#include "scene/SceneSetup.h"

namespace {

const int minMeshResolution = 3;
const int maxMeshResolution = 80;

// The ripple surface is rebuilt now; sphere and cylinder rebuild themselves at their next draw.
void remesh()
{
    const int n = meshResolution;
    buildRippleMesh();
    sphereMesh.SetResolution(n, n);
    cylinderMesh.SetResolution(n, n, n);
    checkGlErrors();
}

void flipGlobalSwitch(bool& flag)
{
    flag = !flag;
    globalLighting.LoadIntoUbo();
}

}  // namespace

void onKey(GLFWwindow* window, int key, int /*scancode*/, int action, int mods)
{
    if (action == GLFW_RELEASE) return;
    // Only M and F read a modifier.
    const bool shift = (mods & GLFW_MOD_SHIFT) != 0;

    switch (key) {
    case GLFW_KEY_ESCAPE:
        if (window) glfwSetWindowShouldClose(window, GLFW_TRUE);
        break;
    case GLFW_KEY_R:
        runAnimation = !runAnimation;
        break;
    case GLFW_KEY_1:
    case GLFW_KEY_2:
    case GLFW_KEY_3:
    case GLFW_KEY_4:
        sceneLights[key - GLFW_KEY_1].IsEnabled = !sceneLights[key - GLFW_KEY_1].IsEnabled;
        updateLights();
        break;
    case GLFW_KEY_W:
        wireframeMode = !wireframeMode;
        glPolygonMode(GL_FRONT_AND_BACK, wireframeMode ? GL_LINE : GL_FILL);
        break;
    case GLFW_KEY_C:
        cullBackFaces = !cullBackFaces;
        if (cullBackFaces) glEnable(GL_CULL_FACE);
        else glDisable(GL_CULL_FACE);
        break;
    case GLFW_KEY_M:
        if (shift) {
            meshResolution = meshResolution >= maxMeshResolution - 1 ? maxMeshResolution
                                                                      : meshResolution + 1;
        } else {
            meshResolution = meshResolution <= minMeshResolution + 1 ? minMeshResolution
                                                                      : meshResolution - 1;
        }
        remesh();
        break;
    case GLFW_KEY_F: {
        // Each key checks only the bound it moves towards.
        if (shift) {
            const double faster = animationRate * 1.4142135623730951;  // sqrt(2)
            if (faster <= maxAnimationRate) animationRate = faster;
        } else {
            const double slower = animationRate * std::sqrt(0.5);
            if (slower >= minAnimationRate) animationRate = slower;
        }
        break;
    }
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
        flipGlobalSwitch(globalLighting.EnableSpecular);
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
    default:
        break;
    }
}
