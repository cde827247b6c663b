// Input rules of the lighting panel, with the real panel in real ImGui frames (a hidden
// 800 x 600 window) and events handed to the callbacks GLFW would call, several per frame as
// a person or xdotool gives them: keys belong to the panel only while one of its fields is
// edited or a pop-up is open, every numeric field opens a text field on a double-click and on
// Ctrl+click, Escape closes a pop-up or cancels an edit, and a key pressed and released within
// one frame reaches ImGui all the same.
#include "panel/PanelInput.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "lighting/phLightingRecords.h"
#include "panel/LightingPanel.h"
#include "panel/NumericFields.h"
#include "scene/SceneEdits.h"
#include "render/SharedState.h"
#include "render/ViewMatrix.h"
#include "scene/SceneControls.h"
#include "scene/SceneLights.h"
#include "scene/SceneModel.h"
#include "scene/SceneSetup.h"
#include "tests/content/ContentFixture.h"
#include "tests/panel/PanelFixture.h"
#include "tests/shaders/TempDir.h"

namespace {

// ImGui's item ids: a label, or a number pushed with PushID, within a scope.
ImGuiID hash(const char* label, ImGuiID scope) { return ImHashStr(label, 0, scope); }
ImGuiID hashInt(int n, ImGuiID scope) { return ImHashData(&n, sizeof n, scope); }

std::vector<int> keysSeen;  // key presses that reached the demo's key handler
std::vector<unsigned> charsSeen;

void demoKey(GLFWwindow* w, int key, int scancode, int action, int mods)
{
    if (action != GLFW_RELEASE) keysSeen.push_back(key);
    onKey(w, key, scancode, action, mods);
}
void demoChar(GLFWwindow*, unsigned c) { charsSeen.push_back(c); }

const char* const title = "Lighting (F1)";
const int spotLight = 3;  // the start lights' spot, "Light 4: spot"

class PanelInput : public PanelTest {
protected:
    void RegisterDemoCallbacks() override
    {
        glfwSetKeyCallback(window, demoKey);
        glfwSetCharCallback(window, demoChar);
        registerMouseCallbacks(window);
    }
    void SetUp() override
    {
        PanelTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        keysSeen.clear();
        charsSeen.clear();
        key = glfwSetKeyCallback(window, nullptr);
        glfwSetKeyCallback(window, key);
        character = glfwSetCharCallback(window, nullptr);
        glfwSetCharCallback(window, character);
        button = glfwSetMouseButtonCallback(window, nullptr);
        glfwSetMouseButtonCallback(window, button);
        move = glfwSetCursorPosCallback(window, nullptr);
        glfwSetCursorPosCallback(window, move);
    }

    // A press and release as GLFW delivers them, with the character of a printable key.
    void type(int k, unsigned c = 0, int mods = 0)
    {
        key(window, k, 0, GLFW_PRESS, mods);
        if (c) character(window, c);
        key(window, k, 0, GLFW_RELEASE, mods);
    }
    // Characters of digits, '.', letters: each its key's press, character and release.
    void typeText(const std::string& text)
    {
        for (char c : text) {
            const int k = c == '.' ? GLFW_KEY_PERIOD : c >= 'a' ? GLFW_KEY_A + (c - 'a') : c;
            type(k, static_cast<unsigned>(c));
        }
    }
    void click(ImVec2 at, int clicks = 1, int mods = 0)
    {
        move(window, at.x, at.y);
        for (int i = 0; i < clicks; i++) {
            button(window, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, mods);
            button(window, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, mods);
        }
    }
    void showPanel()
    {
        type(GLFW_KEY_F1);
        ASSERT_TRUE(LightingPanel::Visible());
        frame();
    }

    // The panel's item of that id under the pointer: found by moving the pointer down the
    // column of the fields and asking ImGui what it hovers.
    // x: from the window's left edge (the fields start at 8).
    ImVec2 find(ImGuiID id, float x = 20.0f)
    {
        const ImGuiWindow* w = ImGui::FindWindowByName(title);
        if (!w) return ImVec2(-1, -1);
        for (float y = w->Pos.y; y < w->Pos.y + w->Size.y; y += 4.0f) {
            move(window, w->Pos.x + x, y);
            LightingPanel::StartFrame();
            if (ImGui::GetCurrentContext()->HoveredId == id) return ImVec2(w->Pos.x + x, y);
        }
        ADD_FAILURE() << "no item " << id << " in the panel";
        return ImVec2(-1, -1);
    }
    static ImGuiID windowId() { return ImGui::FindWindowByName(title)->ID; }
    // Opens a section by a click on its header.
    void open(const char* header)
    {
        click(find(ImHashStr(header, 0, windowId())));
        frame();
    }

    GLFWkeyfun key = nullptr;
    GLFWcharfun character = nullptr;
    GLFWmousebuttonfun button = nullptr;
    GLFWcursorposfun move = nullptr;
};

TEST(PanelCapture, Rule)
{
    EXPECT_FALSE(panelCapturesInput(false, false));
    EXPECT_FALSE(panelCapturesInput(false, true));  // a hidden panel never takes anything
    EXPECT_FALSE(panelCapturesInput(true, false));
    EXPECT_TRUE(panelCapturesInput(true, true));
}

TEST(PanelCapture, Batches)
{
    using K = PanelEvent::Kind;
    auto ev = [](K kind, int action = GLFW_PRESS, int key = GLFW_KEY_A) {
        PanelEvent e{kind};
        e.action = action;
        e.code = key;
        return e;
    };
    struct Case {
        const char* label;
        std::deque<PanelEvent> events;
        std::size_t length;
    };
    const Case cases[] = {
        {"empty", {}, 0},
        {"moves and releases up to the press",
         {ev(K::CursorPos), ev(K::Key, GLFW_RELEASE, GLFW_KEY_B), ev(K::Key), ev(K::Key)}, 3},
        // Let go and pressed again (V, V): the release has a frame of its own.
        {"the same key again", {ev(K::Key, GLFW_RELEASE), ev(K::Paste), ev(K::Key), ev(K::Key)}, 1},
        {"a press with its characters", {ev(K::Key), ev(K::Char), ev(K::Char), ev(K::Key, GLFW_RELEASE)}, 3},
        {"a repeat as a press", {ev(K::Key, GLFW_REPEAT), ev(K::Key, GLFW_REPEAT)}, 1},
        // A release opens a colour picker: the next key must see it open.
        {"a button release", {ev(K::CursorPos), ev(K::MouseButton, GLFW_RELEASE), ev(K::Key)}, 2},
        {"no press", {ev(K::CursorPos), ev(K::Scroll), ev(K::Key, GLFW_RELEASE)}, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(panelBatchLength(c.events), c.length) << c.label;
}

TEST_F(PanelInput, KeysReachOnKeyUnlessAFieldIsEdited)
{
    // Hidden panel: every key goes to the demo at once.
    type(GLFW_KEY_W, 'w');
    EXPECT_EQ(keysSeen, std::vector<int>({GLFW_KEY_W}));
    EXPECT_TRUE(wireframeMode);

    // F1 is the panel's own key; the demo never sees it.
    keysSeen.clear();
    showPanel();
    EXPECT_TRUE(keysSeen.empty());

    // Shown, the pointer over it, nothing edited: keys work as in the key table.
    move(window, 100.0, 60.0);
    frame();
    ASSERT_TRUE(LightingPanel::WantsMouse());
    type(GLFW_KEY_W, 'w');
    type(GLFW_KEY_1, '1');
    frame();
    EXPECT_EQ(keysSeen, std::vector<int>({GLFW_KEY_W, GLFW_KEY_1}));
    EXPECT_FALSE(wireframeMode);
    EXPECT_FALSE(sceneLights[0].IsEnabled);
    EXPECT_EQ(charsSeen, std::vector<unsigned>({'w', 'w', '1'}));
}

// One case for each kind of numeric field: where it is, how to read its value, what typing
// "2w1" (w is no part of a number) and Return leaves in it.
struct FieldCase {
    const char* label;
    const char* section;  // to open first, or null
    std::function<ImGuiID(ImGuiID window)> id;
    std::function<double()> value;
    double typed;  // 21 as the field keeps it
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.label; }

const FieldCase fieldCases[] = {
    {"SliderFloat", "Light 4: spot", [](ImGuiID w) { return hash("exponent", hashInt(spotLight, w)); },
     [] { return sceneLights[spotLight].SpotExponent; }, 21.0},
    {"SliderInt", "Scene", [](ImGuiID w) { return hash("mesh resolution", w); },
     [] { return meshResolution; }, 21.0},
    {"SliderDouble", "Scene", [](ImGuiID w) { return hash("animation rate", w); },
     [] { return animationRate; }, maxAnimationRate},
    {"DragFloat", "Light 1: left point", [](ImGuiID w) { return hash("constant", hashInt(0, w)); },
     [] { return lightAttenuation(0).constant; }, 21.0},
    // The first of the three, x: DragFloat3 pushes its label, then each field's number.
    {"DragFloat3", "Light 1: left point",
     [](ImGuiID w) { return hashInt(0, hash("position", hashInt(0, w))); },
     [] { return lightWorldPosition(0).x; }, 21.0},
    // The red of a colour ("##X" in ColorEdit3's scope): held to 1.
    {"ColorEdit3", nullptr, [](ImGuiID w) { return hash("##X", hash("global ambient", w)); },
     [] { return globalLighting.GlobalAmbientColor.x; }, 1.0},
};

class NumericField : public PanelInput, public testing::WithParamInterface<FieldCase> {
protected:
    // The panel shown, the field's section open: where the field is.
    ImVec2 showField()
    {
        showPanel();
        if (GetParam().section) open(GetParam().section);
        return find(GetParam().id(windowId()));
    }
};

TEST_P(NumericField, DoubleClickOpensATextFieldThatTakesEveryKey)
{
    const FieldCase& c = GetParam();
    const ImVec2 at = showField();
    const double before = c.value();
    // Both clicks, the typing and Return as quick taps, all before the next frame.
    click(at, 2);
    typeText("2w1");
    type(GLFW_KEY_ENTER);
    frame();
    frame();
    EXPECT_TRUE(keysSeen.empty()) << keysSeen.size() << " keys reached onKey, the first " << keysSeen[0];
    EXPECT_TRUE(charsSeen.empty());
    EXPECT_NEAR(c.value(), c.typed, 1e-6) << "was " << before;
    EXPECT_FALSE(wireframeMode);
    EXPECT_TRUE(sceneLights[1].IsEnabled);
    EXPECT_EQ(ImGui::GetCurrentContext()->ActiveId, 0u) << "Return ends the edit";

    // Keys after the edit are the demo's again.
    type(GLFW_KEY_W, 'w');
    frame();
    EXPECT_EQ(keysSeen, std::vector<int>({GLFW_KEY_W}));
}

TEST_P(NumericField, CtrlClickOpensATextFieldAndEscapeCancelsIt)
{
    const FieldCase& c = GetParam();
    const ImVec2 at = showField();
    const double before = c.value();
    key(window, GLFW_KEY_LEFT_CONTROL, 0, GLFW_PRESS, 0);
    click(at, 1, GLFW_MOD_CONTROL);
    key(window, GLFW_KEY_LEFT_CONTROL, 0, GLFW_RELEASE, GLFW_MOD_CONTROL);
    typeText("2");
    frame();
    EXPECT_TRUE(textFieldActive());
    // Escape cancels the edit: the value is back, the program goes on.
    type(GLFW_KEY_ESCAPE);
    frame();
    EXPECT_FALSE(textFieldActive());
    EXPECT_NEAR(c.value(), before, 1e-6);
    EXPECT_FALSE(glfwWindowShouldClose(window));
    EXPECT_EQ(keysSeen, std::vector<int>({GLFW_KEY_LEFT_CONTROL})) << "only Control, which is no command";
}

INSTANTIATE_TEST_SUITE_P(EachKind, NumericField, testing::ValuesIn(fieldCases),
                         [](const testing::TestParamInfo<FieldCase>& i) { return std::string(i.param.label); });

// The browser's paste event comes right after the Ctrl+V press that asked for it, while that
// press still waits for the panel's frame: each press pastes its own text, even two presses
// before one frame (a paste applied at once would give "55", one after its press "0.").
std::string pastedText;

TEST_F(PanelInput, EachCtrlVPastesTheTextThatFollowedIt)
{
    ImGuiIO& io = ImGui::GetIO();
    const auto systemClipboard = io.GetClipboardTextFn;
    io.GetClipboardTextFn = [](void*) { return pastedText.c_str(); };
    pastedText.clear();
    const auto paste = [](const std::string& text) { pastedText = text; };
    showPanel();
    const ImVec2 red = find(hash("##X", hash("global ambient", windowId())));
    click(red, 2);
    key(window, GLFW_KEY_LEFT_CONTROL, 0, GLFW_PRESS, 0);
    for (const char* text : {"0.", "5"}) {
        key(window, GLFW_KEY_V, 0, GLFW_PRESS, GLFW_MOD_CONTROL);
        queuePanelPaste(text, paste);
        key(window, GLFW_KEY_V, 0, GLFW_RELEASE, GLFW_MOD_CONTROL);
    }
    key(window, GLFW_KEY_LEFT_CONTROL, 0, GLFW_RELEASE, GLFW_MOD_CONTROL);
    type(GLFW_KEY_ENTER);
    frame();
    frame();
    io.GetClipboardTextFn = systemClipboard;
    EXPECT_FLOAT_EQ(globalLighting.GlobalAmbientColor.x, 0.5f);
    EXPECT_FALSE(globalLighting.LocalViewer) << "V went to the field, not to the demo";
    EXPECT_TRUE(keysSeen.empty()) << "every key was the open field's";

    // With no Ctrl+V waiting (the panel hidden, say), the text is the clipboard at once.
    queuePanelPaste("later", paste);
    EXPECT_EQ(pastedText, "later");
}

TEST_F(PanelInput, DoubleClickOnASliderLeavesItsValue)
{
    showPanel();
    open("Light 4: spot");
    const float exponent = sceneLights[spotLight].SpotExponent;
    const ImVec2 at = find(hash("exponent", hashInt(spotLight, windowId())));
    // Far right on the slider: a single click would move the value there.
    click(ImVec2(at.x + 100.0f, at.y), 2);
    frame();
    frame();
    EXPECT_TRUE(textFieldActive());
    EXPECT_EQ(sceneLights[spotLight].SpotExponent, exponent);
    type(GLFW_KEY_ENTER);
    frame();
    EXPECT_EQ(sceneLights[spotLight].SpotExponent, exponent);
}

TEST_F(PanelInput, AKeyRightAfterTabGoesIntoTheField)
{
    showPanel();
    // Tab, then 1 and Escape before any frame is drawn (xdotool key --delay 10 Tab 1 Escape).
    type(GLFW_KEY_TAB);
    type(GLFW_KEY_1, '1');
    type(GLFW_KEY_ESCAPE);
    frame();
    EXPECT_EQ(keysSeen, std::vector<int>({GLFW_KEY_TAB})) << "Tab is no command; 1 and Escape are the field's";
    EXPECT_TRUE(sceneLights[0].IsEnabled);
    EXPECT_FALSE(glfwWindowShouldClose(window));
    // Escape ended the edit: the next Escape quits, as ever.
    type(GLFW_KEY_ESCAPE);
    frame();
    EXPECT_TRUE(glfwWindowShouldClose(window));
}

TEST_F(PanelInput, EscapeClosesAColourPickerThenQuits)
{
    showPanel();
    // The colour's swatch ends its 170 pixels.
    const ImVec2 swatch = find(hash("##ColorButton", hash("global ambient", windowId())), 8.0f + 170.0f - 6.0f);
    click(swatch);
    frame();
    ASSERT_TRUE(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopup));
    // Keys belong to the open picker.
    type(GLFW_KEY_W, 'w');
    type(GLFW_KEY_ESCAPE);
    frame();
    EXPECT_FALSE(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopup));
    EXPECT_FALSE(glfwWindowShouldClose(window));
    EXPECT_FALSE(wireframeMode);
    EXPECT_TRUE(keysSeen.empty());
    type(GLFW_KEY_ESCAPE);
    frame();
    EXPECT_TRUE(glfwWindowShouldClose(window));
}

TEST_F(PanelInput, F1WhileEditingHidesThePanelAndTheKeysAfterItGoToTheDemo)
{
    showPanel();
    type(GLFW_KEY_TAB);
    frame();
    ASSERT_TRUE(textFieldActive());
    type(GLFW_KEY_2, '2');
    type(GLFW_KEY_F1);
    type(GLFW_KEY_W, 'w');
    frame();
    EXPECT_FALSE(LightingPanel::Visible());
    EXPECT_EQ(keysSeen, std::vector<int>({GLFW_KEY_TAB, GLFW_KEY_W}));
    EXPECT_TRUE(sceneLights[1].IsEnabled);
    EXPECT_TRUE(wireframeMode);
}

TEST_F(PanelInput, PointerOverPanelKeepsMouseFromDemo)
{
    showPanel();
    const double azimuth = viewAzimuth, distance = viewDistance;
    GLFWscrollfun wheel = glfwSetScrollCallback(window, nullptr);
    glfwSetScrollCallback(window, wheel);
    auto dragAndWheel = [&](double x, double y) {
        move(window, x, y);
        button(window, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
        move(window, x + 100.0, y);
        button(window, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);
        wheel(window, 0.0, 1.0);
    };
    // Over the panel's info lines: no field there to drag.
    move(window, 100.0, 40.0);
    frame();
    ASSERT_TRUE(LightingPanel::WantsMouse());
    dragAndWheel(100.0, 40.0);
    frame();
    EXPECT_EQ(viewAzimuth, azimuth);
    EXPECT_EQ(viewDistance, distance);

    // Off the panel the mouse camera turns and moves the view as ever.
    move(window, 600.0, 500.0);
    frame();
    ASSERT_FALSE(LightingPanel::WantsMouse());
    dragAndWheel(600.0, 500.0);
    EXPECT_NE(viewAzimuth, azimuth);
    EXPECT_NE(viewDistance, distance);

    // A hidden panel never wants the mouse.
    move(window, 100.0, 40.0);
    frame();
    type(GLFW_KEY_F1);
    frame();
    EXPECT_FALSE(LightingPanel::WantsMouse());
}

// The Model section's place on the floor: a value typed into x moves the model there, one
// beyond the floor's edge into z stops at it, and each field leaves the other as it was.
TEST_F(PanelInput, ModelPlaceFieldsMoveTheModelWithinTheFloor)
{
    const TempDir dir;
    const std::string cube = dir.Write("cube.obj", cubeObj());
    captureStdout([&] { ASSERT_TRUE(loadSceneModel(cube)); });
    showPanel();
    open("Model");
    const ImGuiID section = hash("model", windowId());
    const struct {
        const char* field;
        const char* typed;
        double x, z;
    } cases[] = {{"x", "2.5", 2.5, 0.0}, {"z", "-9", 2.5, -5.0}};
    for (const auto& c : cases) {
        click(find(hash(c.field, section)), 2);
        typeText(c.typed);
        type(GLFW_KEY_ENTER);
        frame();
        frame();
        EXPECT_EQ(sceneModel().x, c.x) << c.field << " " << c.typed;
        EXPECT_EQ(sceneModel().z, c.z) << c.field << " " << c.typed;
    }
    EXPECT_TRUE(keysSeen.empty()) << "the typing was the fields'";
}

}  // namespace
