// The lights in the real panel, in real ImGui frames (a hidden 800 x 600 window, events handed
// to the callbacks GLFW would call): "Add light", the kind and "remove" change the light table
// and the uniform buffer, added point lights show their balls, and the guide lines of the spot and directional lights show while
// the panel is open and leave the picture exactly as it was when it closes.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "app/ViewProjection.h"
#include "lighting/LumaKit.h"
#include "lighting/phUboMembers.h"
#include "panel/LightingPanel.h"
#include "scene/SceneEdits.h"
#include "render/SharedState.h"
#include "render/ViewMatrix.h"
#include "scene/SceneLights.h"
#include "scene/SceneSetup.h"
#include "tests/panel/PanelFixture.h"
#include "tests/scene/DrawRecorder.h"

namespace {

std::uint32_t numLightsWord()
{
    std::uint32_t w = 0;
    glBindBuffer(GL_UNIFORM_BUFFER, phUbo::layout.buffer);
    glGetBufferSubData(GL_UNIFORM_BUFFER, phUbo::layout.globalOffsets[phGlobalNumLights], sizeof w, &w);
    return w;
}

ImGuiID hash(const char* label, ImGuiID scope) { return ImHashStr(label, 0, scope); }
ImGuiID hashInt(int n, ImGuiID scope) { return ImHashData(&n, sizeof n, scope); }
// The x field of a light's "direction": DragFloat3 pushes its label, then each field's number.
ImGuiID directionX(ImGuiID light) { return hashInt(0, hash("direction", light)); }

class PanelLights : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        button = glfwSetMouseButtonCallback(window, nullptr);
        glfwSetMouseButtonCallback(window, button);
        move = glfwSetCursorPosCallback(window, nullptr);
        glfwSetCursorPosCallback(window, move);
        runAnimation = false;  // frames to compare pixel for pixel
    }

    static ImGuiWindow* panel() { return ImGui::FindWindowByName("Lighting (F1)"); }
    // The item of that id in window w: found by moving the pointer down a column of w and
    // asking ImGui what it hovers (x from w's left edge).
    ImVec2 find(ImGuiWindow* w, ImGuiID id, float x = 20.0f)
    {
        if (!w) return ImVec2(-1, -1);
        for (float y = w->Pos.y; y < w->Pos.y + w->Size.y; y += 4.0f) {
            move(window, w->Pos.x + x, y);
            LightingPanel::StartFrame();
            if (ImGui::GetCurrentContext()->HoveredId == id) return ImVec2(w->Pos.x + x, y);
        }
        ADD_FAILURE() << "no item " << id << " in " << w->Name;
        return ImVec2(-1, -1);
    }
    void click(ImVec2 at)
    {
        move(window, at.x, at.y);
        button(window, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
        button(window, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);
        frame();
        frame();
    }
    // The pop-up opened last (the "Add light" menu, a kind's list).
    static ImGuiWindow* popup()
    {
        const ImGuiContext& g = *ImGui::GetCurrentContext();
        return g.OpenPopupStack.empty() ? nullptr : g.OpenPopupStack.back().Window;
    }
    void showPanel()
    {
        LightingPanel::SetVisible(true);
        frame();
        ASSERT_NE(panel(), nullptr);
    }

    GLFWmousebuttonfun button = nullptr;
    GLFWcursorposfun move = nullptr;
};

TEST_F(PanelLights, AddKindAndRemoveThroughThePanel)
{
    showPanel();
    const ImGuiID w = panel()->ID;
    click(find(panel(), hash("Add light", w)));
    ASSERT_NE(popup(), nullptr) << "the menu of kinds";
    click(find(popup(), hash("spot", popup()->ID)));
    const int added = startLightCount;  // the new light's place, after the start lights
    ASSERT_EQ(sceneLightCount(), added + 1);
    EXPECT_EQ(sceneLightTable[added].kind, LightKind::Spot);
    EXPECT_EQ(numLightsWord(), static_cast<std::uint32_t>(added + 1));
    EXPECT_EQ(popup(), nullptr);

    // The new light's section is open: its kind list is there. Made directional, the section
    // keeps open under its new title, with a direction and no position.
    const ImGuiID section = hashInt(added, w);
    click(find(panel(), hash("kind", section)));
    ASSERT_NE(popup(), nullptr) << "the list of kinds";
    click(find(popup(), hash("directional", popup()->ID)));
    EXPECT_EQ(sceneLightTable[added].kind, LightKind::Directional);
    EXPECT_TRUE(sceneLights[added].IsDirectional);
    EXPECT_EQ(sceneLightTitle(added), "Light " + std::to_string(added + 1) + ": directional");
    find(panel(), directionX(section));

    // "remove" on light 1: the others move up; the new light's section, one place up, stays open.
    click(find(panel(), hash("Light 1: left point", w)));
    click(find(panel(), hash("remove", hashInt(0, w)), 180.0f));
    EXPECT_EQ(sceneLightCount(), added);
    EXPECT_EQ(numLightsWord(), static_cast<std::uint32_t>(added));
    EXPECT_EQ(sceneLightTitle(0), "Light 1: middle point");
    EXPECT_EQ(sceneLightTitle(added - 1), "Light " + std::to_string(added) + ": directional");
    find(panel(), directionX(hashInt(added - 1, w)));
}

// A point added from the panel's menu, and three more: each shows its ball in its diffuse
// colour (0.5 grey), at its place; then the table is full and "Add light" is disabled.
TEST_F(PanelLights, AddedPointsShowTheirBallsUpToEightLights)
{
    showPanel();
    click(find(panel(), hash("Add light", panel()->ID)));
    ASSERT_NE(popup(), nullptr);
    click(find(popup(), hash("point", popup()->ID)));
    const size_t startMarkers = shownMarkers() - 1;  // the start lights' balls, without the added one
    for (int i = startLightCount + 1; i < phMaxLights; i++) EXPECT_EQ(editAddLight(LightKind::Point), i);
    ASSERT_EQ(sceneLightCount(), phMaxLights);
    std::vector<DrawRecord> markers;
    {
        DrawRecorder recorder;
        frame();
        for (const DrawRecord& d : recorder.Draws())
            if (d.vertexArray == static_cast<GLint>(markerSphere.GetVao())) markers.push_back(d);
    }
    // The start points' balls, then one for each light added.
    ASSERT_EQ(markers.size(), startMarkers + static_cast<size_t>(phMaxLights - startLightCount));
    Mat4 at = viewMatrix;
    at.Translate(0, 4, 2);
    at.Scale(0.2);
    float mv[16];
    at.ToFloatArray(mv);
    for (size_t m = startMarkers; m < markers.size(); m++) {
        SCOPED_TRACE(m);
        EXPECT_EQ(0, std::memcmp(markers[m].modelview, mv, sizeof mv));
        for (int c = 0; c < 3; c++) EXPECT_EQ(markers[m].material[0][c], 0.5f);  // emissive
    }

    click(find(panel(), hash("Add light", panel()->ID)));
    EXPECT_EQ(popup(), nullptr) << "a disabled button opens nothing";
    EXPECT_EQ(sceneLightCount(), phMaxLights);
}

// The spot's cone, where its apex (0, 6, 4) falls in the picture, in the spot's colour at
// full brightness (0.6 grey as white); the panel's closing gives the very same picture back.
TEST_F(PanelLights, GuidesShowWhileThePanelIsOpen)
{
    const Image hidden = frame();
    showPanel();
    const Image shown = frame();
    const float panelRight = panel()->Pos.x + panel()->Size.x;

    Mat4 toClip = projMatrix;
    toClip.PostMultiply(viewMatrix);
    const Vec3 apex(0, 6, 4);
    double clip[4];
    for (int r = 0; r < 4; r++)
        clip[r] = toClip.At(r, 0) * apex.x + toClip.At(r, 1) * apex.y + toClip.At(r, 2) * apex.z + toClip.At(r, 3);
    const int column = static_cast<int>(std::floor((clip[0] / clip[3] + 1.0) * 0.5 * width));
    const int row = static_cast<int>(std::floor((clip[1] / clip[3] + 1.0) * 0.5 * height));
    ASSERT_GT(column, panelRight + 2) << "the apex is right of the panel";
    // Eight lines meet at the apex: within a pixel of it, one is white (rasterisation rounds).
    auto whiteNearApex = [&](const Image& image) {
        bool white = false;
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++) white |= near(image.at(column + dx, row + dy), Rgb{255, 255, 255}, 2);
        return white;
    };
    EXPECT_TRUE(whiteNearApex(shown)) << "at " << column << ", " << row << ": " << describe(shown.at(column, row));
    EXPECT_FALSE(whiteNearApex(hidden));

    // Right of the panel only the lines differ: a few thousand pixels of thin lines.
    int lines = 0;
    for (int y = 0; y < height; y++)
        for (int x = static_cast<int>(panelRight) + 1; x < width; x++) {
            const Rgb a = hidden.at(x, y), b = shown.at(x, y);
            lines += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_GT(lines, 300);
    EXPECT_LT(lines, 6000);

    // Off, the spot has no lines; closed, the panel leaves the first picture exactly.
    sceneLights[3].IsEnabled = false;
    updateLights();
    EXPECT_FALSE(whiteNearApex(frame()));
    sceneLights[3].IsEnabled = true;
    updateLights();
    LightingPanel::SetVisible(false);
    EXPECT_EQ(frame().countDifferences(hidden), 0);
}

}  // namespace
