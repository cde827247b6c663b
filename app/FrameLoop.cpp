// The frame body and the frame loop: animation step, clear, markers, scene, swap, wait.
#include "app/FrameLoop.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cmath>
#include <vector>

#include "app/FramePacing.h"
#include "app/InputQuiet.h"
#include "app/Screenshot.h"
#include "app/ShaderFileWatch.h"
#include "app/ViewProjection.h"
#include "display/DisplayPasses.h"
#include "panel/LightingPanel.h"
#include "render/GlErrors.h"
#include "render/ProgramSelect.h"
#include "render/SharedState.h"
#include "scene/LightGuides.h"
#include "scene/PixelProbe.h"
#include "scene/SceneLights.h"
#include "scene/SceneModelLoad.h"
#include "scene/SceneRender.h"
#include "scene/SceneSetup.h"
#include "variants/ProgramVariants.h"

void advanceAnimation()
{
    if (!runAnimation) return;
    // The fractional part of a non-negative double is exact, so the phase stays in [0, 1).
    const double s = animationRate + animationTime;
    animationTime = s - std::floor(s);
}

void drawLitScene()
{
    selectProgram(procTextureProgram);
    glUniform1i(applyTextureLoc, 0);
    drawLightMarkers();
    renderScene();
}

void beginFrame()
{
    // First what a shown panel still has queued, and the panel's picture.
    LightingPanel::StartFrame();
    advanceAnimation();
    selectProgram(procTextureProgram);
    glUniform1f(currentTimeLoc, static_cast<float>(animationTime));

    const GLfloat clearColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const GLfloat clearDepth = 1.0f;
    glClearBufferfv(GL_COLOR, 0, clearColor);
    glClearBufferfv(GL_DEPTH, 0, &clearDepth);
    LightingPanel::PrepareFrame();  // the scene skips the pixels a shown panel covers
}

void drawFrame()
{
    beginFrame();
    stepSceneModelLoad();  // a slice of a model being loaded; shown once all is in

    // The markers draw with the procedural-texture program, untextured; both as the display
    // shows the scene.
    drawDisplayedScene(drawLitScene);
    // A pixel asked for is inspected in the scene as drawn, before anything goes over it; a
    // closed panel forgets the inspection.
    if (!LightingPanel::Visible()) clearPixelInspection();
    else if (runRequestedInspection(projMatrix)) LightingPanel::NoteInput();
    // Where the spot and directional lights shine, and the inspected pixel's vectors, only
    // while the panel is open.
    if (LightingPanel::Visible()) {
        std::vector<GuideVertex> inspection;
        appendInspectionGuides(inspection);
        drawLightGuides(projMatrix, inspection);
    }
    LightingPanel::Frame();  // on top of the scene when shown
    drawSceneModelLoadBar(windowWidth, windowHeight);
    checkGlErrors();
}

// The warm-up holds a frame back by a compile (a tenth of a second or more with a cold shader
// cache): it waits until the user has not acted for this long, so keys pressed at start-up
// come at once.
constexpr double warmUpAfterRest = 0.5;


bool warmUpLighting()
{
    const bool waiting = variantBuildsWaiting();
    if (!warmUpProgramVariants(drawLitScene)) return false;
    // With the last of the programs: the split's divider, into the buffer the frame then clears.
    if (waiting && !variantBuildsWaiting()) warmUpSplitDivider();
    return true;
}

long runFrameLoop(GLFWwindow* window, long frameLimit)
{
    long frames = 0;
    noteUserInput();    // the start counts as an action: the first frames come at once
    double deadline = glfwGetTime();  // the first frame is due now
    while (!glfwWindowShouldClose(window) && (frameLimit <= 0 || frames < frameLimit)) {
        const double start = glfwGetTime();
        drawFrame();
        takeRequestedScreenshot(window);  // the frame as the swap will show it
        glfwSwapBuffers(window);
        LightingPanel::FrameShown(start);
        ++frames;
        // Once the frame is shown and the user has rested: a part of what the lighting variants
        // built for it still have to compile.
        if (secondsSinceUserInput() >= warmUpAfterRest) warmUpLighting();
        // 60 frames a second when idle; every event ends the wait early.
        const FramePace pace = paceNextFrame(deadline, glfwGetTime());
        deadline = pace.deadline;
        if (pace.wait > 0.0) glfwWaitEventsTimeout(pace.wait);
        else glfwPollEvents();
        LightingPanel::HandQueuedInput();  // the keys a shown panel queued, as the events came
#ifndef __EMSCRIPTEN__
        pollShaderFiles(glfwGetTime());  // a saved shader file is reloaded as F5 does
#endif
    }
    return frames;
}
