// The textbook peer as a program of its own, for bench_startup: it opens the demo's window,
// reads what the peer takes from the demo (the shader files for the floor's marble, the
// textures, the materials, lights and view), builds its programs and meshes at resolution 4 and
// draws and swaps one frame.
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "app/Startup.h"
#include "app/ViewProjection.h"
#include "bench/bench_context.h"
#include "bench/textbook_peer.h"
#include "data/DataFiles.h"
#include "render/ViewMatrix.h"
#include "scene/SceneObjects.h"
#include "scene/SceneLights.h"
#include "scene/SceneSetup.h"
#include "scene/Textures.h"
#include "shaders/GlShaderMgr.h"

int main()
{
    initGlfwOrExit();
    GLFWwindow* window = useWindowOrExit(createMainWindow(true));
    // Without its files the peer would start faster than a peer can: it draws no frame then,
    // and bench_startup says so.
    if (!GlShaderMgr::LoadShaderSource(findDataFile("LumaKit.glsl").c_str()) ||
        !GlShaderMgr::LoadShaderSource(findDataFile("MyShadersDemo.glsl").c_str()))
        return 1;
    setFixedGlState();
    applyInitialFramebufferSize(window);
    updateViewMatrix();
    setupTextures();
    // The scene's materials, global lighting and lights: values only.
    resetSceneObjectsState();
    resetSceneState();
    resetSceneLightsState();
    updateLights();
    setUpTextbookPeer(4);
    drawTextbookPeerFrame();
    glfwSwapBuffers(window);
    glFinish();
    glfwTerminate();
    return 0;
}
