// The hidden window and the once-per-process scene set-up of the GL benchmarks.
#pragma once

// A hidden 800 x 600 window with an OpenGL 3.3 core context for the GL benchmarks.
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>

#include "app/Startup.h"
#include "app/ViewProjection.h"
#include "render/GlErrors.h"
#include "render/GlWindow.h"
#include "scene/SceneSetup.h"

// Starts GLFW, or ends the benchmark program with the reason.
inline void initGlfwOrExit()
{
    if (!glfwInit()) {
        std::fputs("bench: glfwInit failed (is DISPLAY set?)\n", stderr);
        std::exit(1);
    }
}

// Makes window's context current and loads GL through GLEW, or ends the benchmark program
// with the reason (also when window is null).
inline GLFWwindow* useWindowOrExit(GLFWwindow* window)
{
    if (!window) {
        std::fputs("bench: no OpenGL 3.3 window\n", stderr);
        std::exit(1);
    }
    glfwMakeContextCurrent(window);
    if (glewInit() != GLEW_OK) {
        std::fputs("bench: glewInit failed\n", stderr);
        std::exit(1);
    }
    while (glGetError() != GL_NO_ERROR) {}
    return window;
}

inline GLFWwindow* openBenchWindow(int width = 800, int height = 600)
{
    initGlfwOrExit();
    return useWindowOrExit(createCoreWindow(width, height, "litscene bench", false));
}

// The program's own window and start-up, without the banner: its window and callbacks, its
// fixed GL state and its scene, as litscene makes them.
inline GLFWwindow* openDemoWindow()
{
    initGlfwOrExit();
    GLFWwindow* window = useWindowOrExit(createMainWindow(true));
    registerWindowCallbacks(window);
    setFixedGlState();
    checkGlErrors();
    setupScene();
    applyInitialFramebufferSize(window);
    return window;
}

// Opens the window and sets the demo's scene up once per process, at 800 x 600.
inline void setUpSceneOnce()
{
    static bool done = false;
    if (done) return;
    done = true;
    openBenchWindow();
    setupScene();
    applyFramebufferSize(800, 600);
}
