// runLitscene and the steps of start-up: window, banner, callbacks, fixed GL state.
#include "app/Startup.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "app/FileDrop.h"
#include "app/FrameLoop.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/ViewProjection.h"
#include "panel/LightingPanel.h"
#include "render/Console.h"
#include "render/GlErrors.h"
#include "render/GlText.h"
#include "render/GlWindow.h"
#include "render/SharedState.h"
#include "scene/SceneControls.h"
#include "scene/SceneModel.h"
#include "scene/SceneModelLoad.h"
#include "scene/SceneSetup.h"
#include "scene/ShaderReload.h"
#include "setup/SetupFile.h"
#include "setup/SetupState.h"
#include "variants/ProgramVariants.h"

namespace {

void afterSetupApplied()
{
    updateProjection();
    rebuildProgramVariants();
}

}  // namespace

GLFWwindow* createMainWindow(bool glfwReady)
{
    if (glfwReady) return createCoreWindow(windowWidth, windowHeight, "Phong Demo");
    // Without GLFW this fails and GLFW reports why through the error callback.
    return glfwCreateWindow(windowWidth, windowHeight, "Phong Demo", nullptr, nullptr);
}

// Renderer, GL, GLSL and GLEW versions, then a line of hyphens.
static void printBanner()
{
    consolePrint("Renderer: %s\n", glText(GL_RENDERER));
    consolePrint("OpenGL version supported %s\n", glText(GL_VERSION));
    consolePrint("Supported GLSL version is %s.\n", glText(GL_SHADING_LANGUAGE_VERSION));
    consolePrint("Using GLEW version %s.\n",
                 reinterpret_cast<const char*>(glewGetString(GLEW_VERSION)));
    consolePrint("------------------------------\n");
}

// The list of keyboard commands.
static void printKeyList()
{
    consolePrint("Press 'r' or 'R' (Run) to toggle(off and on) running the animation.\n");
    consolePrint("Press arrow keys to adjust the view direction.\n");
    consolePrint("Press HOME or END to closer to and farther away from the scene.\n");
    consolePrint("Press 'w' or 'W' (wireframe) to toggle whether wireframe or fill mode.\n");
    consolePrint("Press 'M' (mesh) to increase the mesh resolution.\n");
    consolePrint("Press 'm' (mesh) to decrease the mesh resolution.\n");
    consolePrint("Press 'E' key (Emissive) to toggle rendering Emissive light.\n");
    consolePrint("Press 'A' key (Ambient) to toggle rendering Ambient light.\n");
    consolePrint("Press 'D' key (Diffuse) to toggle rendering Diffuse light.\n");
    consolePrint("Press 'S' key (Specular) to toggle rendering Specular light.\n");
    consolePrint("Press 'V' key (Viewer) to toggle using a local viewer.\n");
    consolePrint("Press 'Q' key to toggle viewing all the objects besides the floor.\n");
    consolePrint("Press ESCAPE to exit.\n");
}

void registerWindowCallbacks(GLFWwindow* window)
{
    glfwSetFramebufferSizeCallback(window, onFramebufferSize);
    glfwSetKeyCallback(window, onKey);
    glfwSetDropCallback(window, onFileDrop);
}

void setFixedGlState()
{
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    setWireframeMode(wireframeMode);
    setCullBackFaces(cullBackFaces);
}

void applyInitialFramebufferSize(GLFWwindow* window)
{
    // The framebuffer may differ from the requested window size (scaled displays, a window
    // manager that resized the window before it was shown).
    int width = 0, height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    applyFramebufferSize(width, height);
}

int runLitscene(const std::string& setupFile, const std::string& modelFile)
{
    glfwSetErrorCallback(onGlfwError);  // first, so that initialisation errors are shown too
    const bool glfwReady = glfwInit() == GLFW_TRUE;

    GLFWwindow* window = createMainWindow(glfwReady);
    if (!window) {
        consolePrint("Failed to create GLFW window!\n");
        return -1;
    }
    glfwMakeContextCurrent(window);
    if (glewInit() != GLEW_OK) {
        consolePrint("Failed to initialize GLEW!.\n");
        return -1;
    }

    printBanner();
    printKeyList();
    registerWindowCallbacks(window);
    registerMouseCallbacks(window);
    setFixedGlState();
    checkGlErrors();
    setupScene();
    // Programs that F5 builds get the projection the way set-up's programs got theirs.
    setProgramsReplacedStep(updateProjection);
    // A setup changes the distance, which the projection follows, and arranges the lights,
    // for which the lighting variants are built again.
    setSetupAppliedStep(afterSetupApplied);
    applyInitialFramebufferSize(window);
    // The program's loads of a model go on while the frames are drawn.
    setSceneModelLoadsInBackground(true);
    if (!setupFile.empty()) loadSetupFile(setupFile);
    if (!modelFile.empty()) startSceneModelLoad(modelFile);
    // After the demo's callbacks are registered, so that the panel's chain comes first.
    LightingPanel::Init(window);

#ifdef __EMSCRIPTEN__
    // The browser calls the frame; this does not return (the loop ends the program itself).
    runBrowserFrameLoop(window);
#endif
    runFrameLoop(window);

    LightingPanel::Shutdown();
    // The meshes delete their GL objects while the context still exists.
    releaseSceneMeshes();
    glfwTerminate();
    return 0;
}
