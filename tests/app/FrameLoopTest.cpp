// Tests of the animation step, the frame body and the frame loop.
#include "app/FrameLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "app/Startup.h"
#include "app/ViewProjection.h"
#include "render/ProgramSelect.h"
#include "render/SharedState.h"
#include "scene/SceneSetup.h"
#include "tests/app/UniformProgram.h"
#include "tests/support/GlTestContext.h"

TEST(AdvanceAnimation, KeepsThePhaseInZeroToOne)
{
    const struct {
        double time, rate;
        bool run;
        double result;
    } cases[] = {
        {0.0, 0.01, true, 0.01},  {0.5, 0.5, true, 0.0},     {0.875, 0.125, true, 0.0},
        {0.0, 1.0, true, 0.0},    {0.5, 1.75, true, 0.25},   {0.25, 3.0, true, 0.25},
        {0.5, 0.0, true, 0.5},    {0.5, 0.25, false, 0.5},   {0.0, 0.01, false, 0.0},
    };
    for (const auto& c : cases) {
        animationTime = c.time;
        animationRate = c.rate;
        runAnimation = c.run;
        advanceAnimation();
        EXPECT_EQ(animationTime, c.result) << c.time << " + " << c.rate << (c.run ? "" : " stopped");
    }

    runAnimation = true;
    for (double rate : {0.01, 0.7, 1.0 / 3.0, 2.5e-7, 123.456}) {
        animationTime = 0.0;
        animationRate = rate;
        for (int frame = 0; frame < 2000; ++frame) {
            advanceAnimation();
            ASSERT_GE(animationTime, 0.0) << rate << ", frame " << frame;
            ASSERT_LT(animationTime, 1.0) << rate << ", frame " << frame;
        }
    }
}

class DrawFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_GL_CONTEXT();
        setupScene();
        setFixedGlState();
        program = buildUniformProgram();
        ASSERT_NE(program, 0u);
        // The markers draw with the procedural-texture program; this one draws nothing, so
        // whatever reaches the corner pixel comes from the clear.
        procTextureProgram = program;
        currentTimeLoc = glGetUniformLocation(program, "currentTime");
    }
    void TearDown() override
    {
        if (!program) return;  // skipped or failed before the program existed: no GL here
        glUseProgram(0);
        glDeleteProgram(program);
    }
    GLuint program = 0;
};

TEST_F(DrawFrame, SendsThePhaseAndClearsToTransparentBlackAndFarDepth)
{
    TestFramebuffer target(80, 60);
    captureStdout([] { applyFramebufferSize(80, 60); });
    // Something else in the buffers, and clear values that the frame must not use.
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClearDepth(0.5);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    takeGlErrors();

    animationTime = 0.995;
    animationRate = 0.01;
    runAnimation = true;
    drawFrame();
    glFinish();

    EXPECT_NEAR(animationTime, 0.005, 1e-15);
    float sent = -1.0f;
    glGetUniformfv(program, currentTimeLoc, &sent);
    EXPECT_EQ(sent, static_cast<float>(animationTime));
    GLint applyTexture = -1;
    glGetUniformiv(program, glGetUniformLocation(program, "applyTexture"), &applyTexture);
    EXPECT_EQ(applyTexture, 0);

    // Top-left corner: above the wall, away from the light markers.
    const std::vector<unsigned char> pixels = target.ReadRgba();
    const size_t corner = (static_cast<size_t>(target.Height() - 1) * target.Width()) * 4;
    EXPECT_EQ(pixels[corner + 0], 0);
    EXPECT_EQ(pixels[corner + 1], 0);
    EXPECT_EQ(pixels[corner + 2], 0);
    EXPECT_EQ(pixels[corner + 3], 0);
    float depth = 0.0f;
    glReadPixels(0, target.Height() - 1, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_EQ(depth, 1.0f);
    EXPECT_TRUE(takeGlErrors().empty());

    // Stopped by R: the same phase again.
    runAnimation = false;
    drawFrame();
    EXPECT_NEAR(animationTime, 0.005, 1e-15);
}

TEST(RunFrameLoop, DrawsNoFrameOnceTheCloseFlagIsSet)
{
    REQUIRE_GL_CONTEXT();
    GLFWwindow* window = glTestWindow();
    glfwSetWindowShouldClose(window, GLFW_TRUE);  // as Escape or the close button leave it
    animationTime = 0.5;
    animationRate = 0.25;
    runAnimation = true;
    runFrameLoop(window);
    EXPECT_EQ(animationTime, 0.5);
    glfwSetWindowShouldClose(window, GLFW_FALSE);
}

TEST_F(DrawFrame, RunFrameLoopStopsAfterTheFramesAskedFor)
{
    GLFWwindow* window = glTestWindow();
    glfwSetWindowShouldClose(window, GLFW_FALSE);
    animationTime = 0.0;
    animationRate = 0.125;
    runAnimation = true;
    EXPECT_EQ(runFrameLoop(window, 4), 4);
    EXPECT_EQ(animationTime, 0.5);  // four frames, one step each
}
