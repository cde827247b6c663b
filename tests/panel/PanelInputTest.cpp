// Capture rules of the lighting panel: what ImGui takes never reaches the demo's handlers,
// everything else does; F1 shows and hides the panel. Real ImGui frames in a hidden window,
// events handed to the callbacks GLFW would call.
#include "panel/PanelInput.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>

#include <string>
#include <vector>

#include "render/SharedState.h"
#include "render/ViewMatrix.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "panel/LightingPanel.h"
#include "tests/scene/SceneFixture.h"

namespace {

std::vector<int> keysSeen;     // keys that reached the demo's key handler
std::vector<unsigned> charsSeen;

// The demo's handlers as the panel finds them: onKey behind a recorder, a character recorder
// and the real mouse camera.
void demoKey(GLFWwindow* w, int key, int scancode, int action, int mods)
{
    keysSeen.push_back(key);
    onKey(w, key, scancode, action, mods);
}
void demoChar(GLFWwindow*, unsigned c) { charsSeen.push_back(c); }

class PanelInput : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        window = glTestWindow();
        glfwSetKeyCallback(window, demoKey);
        glfwSetCharCallback(window, demoChar);
        registerMouseCallbacks(window);
        LightingPanel::Init(window);
        keysSeen.clear();
        charsSeen.clear();
    }
    void TearDown() override
    {
        LightingPanel::Shutdown();
        SceneTest::TearDown();
    }

    // A key press and release as GLFW delivers them, with the character for letters.
    void type(int key, unsigned character = 0)
    {
        GLFWkeyfun keyChain = glfwSetKeyCallback(window, nullptr);
        glfwSetKeyCallback(window, keyChain);
        GLFWcharfun charChain = glfwSetCharCallback(window, nullptr);
        glfwSetCharCallback(window, charChain);
        keyChain(window, key, 0, GLFW_PRESS, 0);
        if (character) charChain(window, character);
        keyChain(window, key, 0, GLFW_RELEASE, 0);
    }
    // A left-button drag from (x, y) 100 pixels to the right, then one wheel notch.
    void dragAndWheel(double x, double y)
    {
        GLFWmousebuttonfun button = glfwSetMouseButtonCallback(window, nullptr);
        glfwSetMouseButtonCallback(window, button);
        GLFWcursorposfun move = glfwSetCursorPosCallback(window, nullptr);
        glfwSetCursorPosCallback(window, move);
        GLFWscrollfun wheel = glfwSetScrollCallback(window, nullptr);
        glfwSetScrollCallback(window, wheel);
        move(window, x, y);
        button(window, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
        move(window, x + 100.0, y);
        button(window, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);
        wheel(window, 0.0, 1.0);
    }

    // ImGui frames of a small window with one text field, in the panel's ImGui context; the
    // pointer at (x, y). The hidden test window has no pointer of its own.
    void fieldFrames(bool focusField, float x = -1e6f, float y = -1e6f)
    {
        for (int i = 0; i < 3; i++) {
            ImGui_ImplOpenGL3_NewFrame();
            ImGui_ImplGlfw_NewFrame();
            ImGui::GetIO().MousePos = ImVec2(x, y);
            ImGui::NewFrame();
            ImGui::SetNextWindowPos(ImVec2(0, 0));
            ImGui::SetNextWindowSize(ImVec2(200, 200));
            ImGui::Begin("field window");
            if (focusField && i == 0) ImGui::SetKeyboardFocusHere();
            ImGui::InputText("field", field, sizeof field);
            ImGui::End();
            ImGui::Render();
        }
    }

    GLFWwindow* window = nullptr;
    char field[32] = "";
};

TEST(PanelCapture, Rule)
{
    EXPECT_FALSE(panelCapturesInput(false, false));
    EXPECT_FALSE(panelCapturesInput(false, true));  // a hidden panel never takes anything
    EXPECT_FALSE(panelCapturesInput(true, false));
    EXPECT_TRUE(panelCapturesInput(true, true));
}

TEST_F(PanelInput, KeyIntoFocusedFieldDoesNotReachOnKey)
{
    type(GLFW_KEY_F1);
    ASSERT_TRUE(LightingPanel::Visible());
    fieldFrames(true);
    ASSERT_TRUE(ImGui::GetIO().WantCaptureKeyboard);

    type(GLFW_KEY_W, 'w');
    type(GLFW_KEY_Q, 'q');
    type(GLFW_KEY_ESCAPE);
    EXPECT_TRUE(keysSeen.empty());
    EXPECT_TRUE(charsSeen.empty());
    EXPECT_FALSE(wireframeMode);
    EXPECT_FALSE(hideSceneObjects);
    EXPECT_FALSE(glfwWindowShouldClose(window));
    fieldFrames(false);
    EXPECT_EQ(std::string(field), "wq");  // ImGui had them
}

TEST_F(PanelInput, KeysReachOnKeyUnlessCaptured)
{
    // Hidden panel: every key goes to the demo.
    type(GLFW_KEY_W, 'w');
    EXPECT_EQ(keysSeen, std::vector<int>({GLFW_KEY_W, GLFW_KEY_W}));  // press and release
    EXPECT_TRUE(wireframeMode);

    // F1 is the panel's own key; the demo never sees it.
    keysSeen.clear();
    type(GLFW_KEY_F1);
    EXPECT_TRUE(LightingPanel::Visible());
    EXPECT_TRUE(keysSeen.empty());

    // Shown but not focused: keys still work.
    frame();
    fieldFrames(false);
    ASSERT_FALSE(ImGui::GetIO().WantCaptureKeyboard);
    charsSeen.clear();
    type(GLFW_KEY_W, 'w');
    EXPECT_FALSE(wireframeMode);
    EXPECT_EQ(charsSeen, std::vector<unsigned>({'w'}));

    // A focused field, then F1 hides the panel: keys reach the demo again.
    fieldFrames(true);
    ASSERT_TRUE(ImGui::GetIO().WantCaptureKeyboard);
    type(GLFW_KEY_F1);
    EXPECT_FALSE(LightingPanel::Visible());
    type(GLFW_KEY_W, 'w');
    EXPECT_TRUE(wireframeMode);
}

TEST_F(PanelInput, PointerOverPanelKeepsMouseFromDemo)
{
    type(GLFW_KEY_F1);
    const double azimuth = viewAzimuth, distance = viewDistance;
    fieldFrames(false, 50.0f, 50.0f);
    ASSERT_TRUE(ImGui::GetIO().WantCaptureMouse);
    ASSERT_TRUE(LightingPanel::WantsMouse());
    dragAndWheel(50.0, 50.0);
    EXPECT_EQ(viewAzimuth, azimuth);
    EXPECT_EQ(viewDistance, distance);

    // Off the panel the mouse camera turns and moves the view as ever.
    fieldFrames(false, 600.0f, 500.0f);
    ASSERT_FALSE(LightingPanel::WantsMouse());
    dragAndWheel(600.0, 500.0);
    EXPECT_NE(viewAzimuth, azimuth);
    EXPECT_NE(viewDistance, distance);

    // A hidden panel never wants the mouse.
    fieldFrames(false, 50.0f, 50.0f);
    type(GLFW_KEY_F1);
    EXPECT_FALSE(LightingPanel::WantsMouse());
}

}  // namespace
