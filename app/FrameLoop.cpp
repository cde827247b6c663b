// The frame body and the frame loop: animation step, clear, markers, scene, swap, wait.
#include "app/FrameLoop.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cmath>

#include "render/GlErrors.h"
#include "render/ProgramSelect.h"
#include "render/SharedState.h"
#include "scene/SceneLights.h"
#include "scene/SceneRender.h"
#include "scene/SceneSetup.h"

void advanceAnimation()
{
    if (!runAnimation) return;
    // The fractional part of a non-negative double is exact, so the phase stays in [0, 1).
    const double s = animationRate + animationTime;
    animationTime = s - std::floor(s);
}

void drawFrame()
{
    advanceAnimation();
    selectProgram(procTextureProgram);
    glUniform1f(currentTimeLoc, static_cast<float>(animationTime));

    const GLfloat clearColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const GLfloat clearDepth = 1.0f;
    glClearBufferfv(GL_COLOR, 0, clearColor);
    glClearBufferfv(GL_DEPTH, 0, &clearDepth);

    // The markers draw with the procedural-texture program, untextured.
    selectProgram(procTextureProgram);
    glUniform1i(applyTextureLoc, 0);
    drawLightMarkers();
    renderScene();
    checkGlErrors();
}

void runFrameLoop(GLFWwindow* window)
{
    while (!glfwWindowShouldClose(window)) {
        drawFrame();
        glfwSwapBuffers(window);
        // About 60 frames a second when idle; every event ends the wait early.
        glfwWaitEventsTimeout(1.0 / 60.0);
    }
}
