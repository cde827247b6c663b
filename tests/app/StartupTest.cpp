// Tests of the start-up steps: window, callbacks, fixed GL state, first framebuffer size.
#include "app/Startup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/Keyboard.h"
#include "app/ViewProjection.h"
#include "render/SharedState.h"
#include "tests/support/GlTestContext.h"

namespace {

// Resizes the window and waits until its framebuffer has the new size.
bool resizeFramebuffer(GLFWwindow* window, int width, int height)
{
    // Window sizes are in screen coordinates and framebuffer sizes in pixels. The wait succeeds
    // only where the two are equal, with no display scaling.
    glfwSetWindowSize(window, width, height);
    // Tries for about two seconds, 200 times 10 ms. The loop asks for the size directly and
    // processes no events, so a caller that needs the size callback to run must process events
    // itself.
    for (int i = 0; i < 200; ++i) {
        int w = 0, h = 0;
        glfwGetFramebufferSize(window, &w, &h);
        if (w == width && h == height) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void expectViewport(int width, int height)
{
    // A failed query writes nothing, and the -1 values then fail the checks instead of passing by
    // chance.
    GLint viewport[4] = {-1, -1, -1, -1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], width);
    EXPECT_EQ(viewport[3], height);
}

}  // namespace

TEST(CreateMainWindow, OpensAVisible800x600WindowWithA33CoreContext)
{
    REQUIRE_GL_CONTEXT();  // also leaves a hidden-window hint behind, which must not matter
    GLFWwindow* window = createMainWindow(true);
    ASSERT_NE(window, nullptr);
    int w = 0, h = 0;
    glfwGetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_EQ(glfwGetWindowAttrib(window, GLFW_VISIBLE), GLFW_TRUE);
    EXPECT_EQ(glfwGetWindowAttrib(window, GLFW_RESIZABLE), GLFW_TRUE);
    const int major = glfwGetWindowAttrib(window, GLFW_CONTEXT_VERSION_MAJOR);
    const int minor = glfwGetWindowAttrib(window, GLFW_CONTEXT_VERSION_MINOR);
    // A driver may return a later version than the one requested: 4.6 passes, 3.2 does not.
    EXPECT_TRUE(major > 3 || (major == 3 && minor >= 3)) << major << "." << minor;
    EXPECT_EQ(glfwGetWindowAttrib(window, GLFW_OPENGL_PROFILE), GLFW_OPENGL_CORE_PROFILE);
    EXPECT_EQ(glfwGetWindowAttrib(window, GLFW_OPENGL_FORWARD_COMPAT), GLFW_TRUE);
    glfwDestroyWindow(window);
    // Later tests make GL calls on the shared test window, so its context has to be current again
    // once this window is gone.
    glfwMakeContextCurrent(glTestWindow());
}

TEST(SetFixedGlState, DepthTestPolygonModeAndCullingFollowTheSwitches)
{
    REQUIRE_GL_CONTEXT();
    // Two cases are enough to put each switch in both positions.
    const struct {
        bool wireframe, cull;
        GLint polygonMode;
    } cases[] = {{false, true, GL_FILL}, {true, false, GL_LINE}};
    for (const auto& c : cases) {
        // Depth test, depth function, polygon mode and culling first get values other than the
        // expected ones, so only setFixedGlState can make the checks pass.
        glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_GREATER);
        glPolygonMode(GL_FRONT_AND_BACK, c.wireframe ? GL_FILL : GL_LINE);
        if (c.cull) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        wireframeMode = c.wireframe;
        cullBackFaces = c.cull;
        setFixedGlState();
        EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_TRUE);
        // The polygon mode query can write two values, front and back, so it needs room for both.
        GLint depthFunc = 0, modes[2] = {0, 0}, cullMode = 0, frontFace = 0;
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
        glGetIntegerv(GL_POLYGON_MODE, modes);
        glGetIntegerv(GL_CULL_FACE_MODE, &cullMode);
        glGetIntegerv(GL_FRONT_FACE, &frontFace);
        EXPECT_EQ(depthFunc, GL_LEQUAL);
        EXPECT_EQ(modes[0], c.polygonMode);
        EXPECT_EQ(glIsEnabled(GL_CULL_FACE), c.cull ? GL_TRUE : GL_FALSE);
        EXPECT_EQ(cullMode, GL_BACK);
        EXPECT_EQ(frontFace, GL_CCW);
    }
    // GL keeps an error flag until it is read, so one check here covers both cases.
    EXPECT_TRUE(takeGlErrors().empty());
}

// The size applied before the first frame is the framebuffer's real one, not the 800 x 600
// that was asked for.
TEST(ApplyInitialFramebufferSize, AppliesTheFramebufferSizeGlfwReports)
{
    REQUIRE_GL_CONTEXT();
    GLFWwindow* window = glTestWindow();
    // Differs from 800 x 600 in shape as well as size, so the projection has to change along with
    // the viewport.
    ASSERT_TRUE(resizeFramebuffer(window, 1000, 500));
    ASSERT_EQ(windowWidth, 800);  // no callback has seen the new size
    ASSERT_EQ(windowHeight, 600);
    // The projection values expected below are those for distance zero, so a distance left by
    // another test must be cleared.
    viewDistance = 0.0;
    applyInitialFramebufferSize(window);
    expectViewport(1000, 500);
    EXPECT_EQ(windowWidth, 1000);
    EXPECT_EQ(windowHeight, 500);
    EXPECT_EQ(projMatrix[0], 40.0 * (1.0 / 24.0));  // ratio 1.5: half-width 12
    // The view is 24 wide and 12 high, the 2 to 1 shape of 1000 x 500.
    EXPECT_EQ(projMatrix[5], 40.0 * (1.0 / 12.0));
}

TEST(RegisterWindowCallbacks, RegistersOnlyKeyAndSizeCallbacksAndAResizeReachesTheStoredSize)
{
    REQUIRE_GL_CONTEXT();
    GLFWwindow* window = glTestWindow();
    registerWindowCallbacks(window);
    // The setter returns the callback it replaces. Setting the same one again reads it while
    // leaving it in place for the resize below.
    EXPECT_EQ(glfwSetKeyCallback(window, onKey), onKey);
    EXPECT_EQ(glfwSetFramebufferSizeCallback(window, onFramebufferSize), onFramebufferSize);
    // A null result from each of these setters shows that nothing was registered there. The mouse
    // callbacks must also be off the shared window by now, whichever test put them on.
    EXPECT_EQ(glfwSetWindowSizeCallback(window, nullptr), nullptr);
    EXPECT_EQ(glfwSetCharCallback(window, nullptr), nullptr);
    EXPECT_EQ(glfwSetCursorPosCallback(window, nullptr), nullptr);
    EXPECT_EQ(glfwSetMouseButtonCallback(window, nullptr), nullptr);
    EXPECT_EQ(glfwSetScrollCallback(window, nullptr), nullptr);

    ASSERT_TRUE(resizeFramebuffer(window, 320, 480));
    // GLFW delivers the size callback while events are processed, so they are pumped here until
    // the width arrives, for at most about two seconds.
    for (int i = 0; i < 200 && windowWidth != 320; ++i) glfwWaitEventsTimeout(0.01);
    EXPECT_EQ(windowWidth, 320);
    EXPECT_EQ(windowHeight, 480);
    expectViewport(320, 480);
    // The window is shared, so a later resize must not write to the stored size through this
    // callback.
    glfwSetFramebufferSizeCallback(window, nullptr);
    glfwSetKeyCallback(window, nullptr);
}
