// PanelTest: the scene tests' fixture with the lighting panel set up on its hidden window.
#pragma once

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "panel/LightingPanel.h"
#include "tests/scene/SceneFixture.h"

class PanelTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        window = glTestWindow();
        // ImGui lays the panel out in window coordinates: as large as the framebuffer.
        glfwSetWindowSize(window, width, height);
        RegisterDemoCallbacks();
        LightingPanel::Init(window);
    }
    void TearDown() override
    {
        if (window) {
            LightingPanel::Shutdown();
            glfwSetWindowSize(window, 64, 64);
            glfwSetWindowShouldClose(window, GLFW_FALSE);
        }
        SceneTest::TearDown();
    }
    // Before the panel is set up: the demo's handlers it is put in front of.
    virtual void RegisterDemoCallbacks() {}

    GLFWwindow* window = nullptr;
};
