// The hidden window and the once-per-process scene set-up of the GL benchmarks.
#pragma once

// A hidden 800 x 600 window with an OpenGL 3.3 core context for the GL benchmarks.
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>

#include "app/ViewProjection.h"
#include "render/GlWindow.h"
#include "scene/SceneSetup.h"

inline GLFWwindow* openBenchWindow(int width = 800, int height = 600)
{
    if (!glfwInit()) {
        std::fputs("bench: glfwInit failed (is DISPLAY set?)\n", stderr);
        std::exit(1);
    }
    GLFWwindow* window = createCoreWindow(width, height, "litscene bench", false);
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
