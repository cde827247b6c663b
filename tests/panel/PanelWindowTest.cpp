// What the panel's window shows and where: the frame figures, the shader pane's text, the
// window kept within the display, and a failed reload or start-up build at 800 x 600 (real
// ImGui frames in a hidden window, a real reload of broken shader files).
#include "panel/PanelWindow.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "lighting/LumaKit.h"
#include "lighting/phLightingRecords.h"
#include "panel/FrameTimer.h"
#include "panel/LightingPanel.h"
#include "panel/ShaderPane.h"
#include "scene/ShaderReload.h"
#include "tests/panel/PanelFixture.h"
#include "tests/shaders/TempDir.h"

namespace {

TEST(PanelFrameTimer, MeansOfTheLastFrames)
{
    FrameTimer t;
    EXPECT_EQ(t.MeanIntervalSeconds(), 0.0);
    EXPECT_EQ(t.MeanDrawSeconds(), 0.0);
    t.Frame(1.0, 0.002);
    EXPECT_EQ(t.MeanIntervalSeconds(), 0.0);  // one start: no interval yet
    EXPECT_DOUBLE_EQ(t.MeanDrawSeconds(), 0.002);
    t.Frame(1.016, 0.004);
    EXPECT_NEAR(t.MeanIntervalSeconds(), 0.016, 1e-12);
    EXPECT_DOUBLE_EQ(t.MeanDrawSeconds(), 0.003);
    // Only the last 60 count: after 60 frames of 10 ms the first two are gone.
    for (int i = 1; i <= FrameTimer::frames; i++) t.Frame(1.016 + 0.01 * i, 0.010);
    EXPECT_NEAR(t.MeanIntervalSeconds(), 0.010, 1e-9);
    EXPECT_DOUBLE_EQ(t.MeanDrawSeconds(), 0.010);
}

TEST(PanelPlacement, TitleBarStaysWithinTheDisplay)
{
    struct Case {
        const char* label;
        PanelPlace window;
        float width, height;
        float x, y;
    };
    const Case cases[] = {
        {"inside: unchanged", {8, 8, 300}, 800, 600, 8, 8},
        {"off the top left", {-400, -50, 300}, 800, 600, 0, 0},
        {"close button off the right", {700, 100, 300}, 800, 600, 500, 100},
        {"title bar off the bottom", {100, 590, 300}, 800, 600, 100, 581},
        {"a 1 x 1 display: the corner", {8, 8, 300}, 1, 1, 0, 0},
        {"narrower than the window: its left edge", {50, 8, 300}, 200, 600, 0, 8},
    };
    for (const Case& c : cases) {
        const PanelPlace p = keepPanelReachable(c.window, c.width, c.height, 19.0f);
        EXPECT_EQ(p.x, c.x) << c.label;
        EXPECT_EQ(p.y, c.y) << c.label;
        EXPECT_EQ(p.width, c.window.width) << c.label;
    }
}

TEST(PanelShaderPane, FileLinesFirst)
{
    const std::string messages =
        "GlShaderMgr compilation::Shader compilation failed!\n"
        "0:30(17): error: `undeclaredThing' undeclared\n"
        "   Above errors from compiling: fragmentShader_PhongPhong.\n"
        "MyShadersDemo.glsl:111: error: `undeclaredThing' undeclared\n"
        "ERROR: 0:31: 'x' : syntax error\n"
        "LumaKit.glsl:41: ERROR: 'x' : syntax error\n"
        "C file:12: a name with a space is no file name\n"
        "Shader reload failed: still drawing with the programs that were running.";
    EXPECT_EQ(fileLinesFirst(messages),
              "MyShadersDemo.glsl:111: error: `undeclaredThing' undeclared\n"
              "LumaKit.glsl:41: ERROR: 'x' : syntax error\n"
              "GlShaderMgr compilation::Shader compilation failed!\n"
              "0:30(17): error: `undeclaredThing' undeclared\n"
              "   Above errors from compiling: fragmentShader_PhongPhong.\n"
              "ERROR: 0:31: 'x' : syntax error\n"
              "C file:12: a name with a space is no file name\n"
              "Shader reload failed: still drawing with the programs that were running.\n");
    EXPECT_EQ(fileLinesFirst(""), "");
}

// The panel at 800 x 600, as the program shows it.
class PanelWindow : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        LightingPanel::SetVisible(true);
        frame();
    }
    void TearDown() override
    {
        resetShaderReloadState();
        PanelTest::TearDown();
    }
    static const ImGuiWindow* panel() { return ImGui::FindWindowByName("Lighting (F1)"); }
    // A child window of the panel whose name holds `part`.
    static const ImGuiWindow* child(const char* part)
    {
        for (const ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
            if (w->ParentWindow == panel() && std::string(w->Name).find(part) != std::string::npos) return w;
        return nullptr;
    }
};

TEST_F(PanelWindow, WordsWrapToThePaneWidth)
{
    ImGui::NewFrame();  // the font's sizes
    const std::string line = "MyShadersDemo.glsl:111: error: syntax error, unexpected IDENTIFIER, expecting "
                             "',' or ';' near a name that is far too long to be read on one line";
    const std::string wrapped = wrapToWidth(line, 150.0f);
    std::istringstream lines(wrapped);
    std::string piece;
    int count = 0;
    while (std::getline(lines, piece)) {
        EXPECT_LE(ImGui::CalcTextSize(piece.c_str()).x, 150.0f) << piece;
        EXPECT_NE(piece.front(), ' ');
        count++;
    }
    EXPECT_GE(count, 3);
    // Nothing lost but the spaces at the breaks (ImGui also breaks after punctuation).
    auto withoutSpaces = [](std::string t) {
        t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == ' ' || c == '\n'; }), t.end());
        return t;
    };
    EXPECT_EQ(withoutSpaces(wrapped), withoutSpaces(line));
    EXPECT_EQ(wrapped.back(), '\n');
    ImGui::EndFrame();
}

TEST_F(PanelWindow, StaysWithinTheWindowAfterA1x1Resize)
{
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{width, height}}) {
        glfwSetWindowSize(window, w, h);
        LightingPanel::NoteInput();
        frame();
        frame();
    }
    const ImGuiWindow* p = panel();
    ASSERT_TRUE(p);
    EXPECT_GE(p->Pos.x, 0.0f);
    EXPECT_GE(p->Pos.y, 0.0f);
    EXPECT_LE(p->Pos.x + p->Size.x, width) << "the close button in reach";
    EXPECT_LE(p->Pos.y + p->Size.y, height);
}

// At scale 2 the panel's font is built at 26 pixels and its style's sizes doubled; at 3, three
// times the start's (not the last scale's), the window no wider than the display; back at 1,
// font, style and window exactly as at the start.
TEST_F(PanelWindow, ScalesItsFontAndSizesFromTheStartAndComesBackExactly)
{
    frame();  // the window takes its size over the first frames
    frame();
    const ImGuiStyle start = ImGui::GetStyle();
    const ImVec2 startSize = panel()->Size;
    for (const float scale : {2.0f, 3.0f, 1.0f}) {
        LightingPanel::SetScale(scale);
        LightingPanel::NoteInput();
        frame();
        frame();
        const ImGuiStyle& style = ImGui::GetStyle();
        EXPECT_EQ(ImGui::GetIO().Fonts->Fonts[0]->FontSize, 13.0f * scale) << scale;
        EXPECT_EQ(style.FramePadding.x, std::floor(start.FramePadding.x * scale)) << scale;
        EXPECT_EQ(style.ItemSpacing.y, std::floor(start.ItemSpacing.y * scale)) << scale;
        EXPECT_EQ(style.ScrollbarSize, std::floor(start.ScrollbarSize * scale)) << scale;
        const ImGuiWindow* p = panel();
        ASSERT_TRUE(p);
        EXPECT_LE(p->Pos.x + p->Size.x, width) << scale << ": the close button in reach";
        if (scale == 2.0f) {
            // The font's glyphs at 26 pixels are not exactly twice as wide as at 13: within 10 %.
            EXPECT_NEAR(p->Size.x, 2.0f * startSize.x, 0.2f * startSize.x);
        }
    }
    EXPECT_EQ(std::memcmp(&ImGui::GetStyle(), &start, sizeof start), 0);
    EXPECT_EQ(panel()->Size.x, startSize.x);
    EXPECT_EQ(panel()->Size.y, startSize.y);
}

TEST_F(PanelWindow, AFailedReloadShowsAtTheTopAndInAPaneWithinTheWindow)
{
    // The failure line's colour, (255, 89, 76) at full cover of a glyph.
    const Rgb failure{255, 89, 76};
    auto failurePixels = [&](const Image& image) {
        int n = 0;
        for (int row = height - 60; row < height; row++)  // the panel's top lines
            for (int column = 0; column < 320; column++) n += near(image.at(column, row), failure, 8);
        return n;
    };
    EXPECT_EQ(failurePixels(frame()), 0);

    // Both files, the demo's with an error in its vertex shader, a long line among the messages.
    TempDir dir;
    for (const char* name : {"LumaKit.glsl", "MyShadersDemo.glsl"}) {
        std::ifstream in(name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string contents = text.str();
        const std::string from = "    gl_Position = projectionMatrix * eyePos;";
        const std::size_t at = contents.find(from);
        if (std::string(name) == "MyShadersDemo.glsl") {
            ASSERT_NE(at, std::string::npos);
            contents.replace(at, from.size(), "    undeclaredThingWithAVeryLongNameIndeed = 1.0;");
        }
        dir.Write(name, contents);
    }
    const std::filesystem::path back = std::filesystem::current_path();
    std::filesystem::current_path(dir.PathOf(""));
    captureStderr([] { captureStdout([] { reloadShaderPrograms(); }); });
    std::filesystem::current_path(back);
    ASSERT_TRUE(shaderReloadFailed(lastShaderReloadResult()));

    LightingPanel::NoteInput();
    frame();
    const Image shown = frame();
    EXPECT_GT(failurePixels(shown), 20) << "the top line says the reload failed";

    const ImGuiWindow* p = panel();
    const ImGuiWindow* pane = child("##shader messages");
    ASSERT_TRUE(p && pane);
    EXPECT_GE(pane->Pos.y, p->Pos.y);
    EXPECT_LE(pane->Pos.y + pane->Size.y, p->Pos.y + p->Size.y) << "the pane within the panel";
    EXPECT_LE(p->Pos.y + p->Size.y, height) << "the panel within the window";
    EXPECT_LE(pane->Pos.x + pane->Size.x, p->Pos.x + p->Size.x);
    EXPECT_GE(pane->Size.y, 4 * ImGui::GetTextLineHeight());
    // The wrapped text fits across: no horizontal scrolling.
    EXPECT_EQ(pane->ScrollMax.x, 0.0f);

    // With the Shaders section closed (in ImGui's storage, as a click on its header would),
    // the top line still says it.
    ImGuiWindow* panelWindow = ImGui::FindWindowByName("Lighting (F1)");
    panelWindow->StateStorage.SetInt(ImHashStr("Shaders", 0, panelWindow->ID), 0);
    LightingPanel::NoteInput();
    frame();
    ASSERT_TRUE(child("##shader messages"));
    EXPECT_FALSE(child("##shader messages")->Active) << "the pane is closed";
    EXPECT_GT(failurePixels(frame()), 20);
}

// Started from a LumaKit.glsl whose light array has 4 elements (a layout error: the programs
// build and draw, the lighting is wrong): the start-up's message, exactly as printed on
// standard error, is in the pane, and the top line says the shaders failed at start, until a
// reload of the mended file succeeds.
class PanelAfterStartError : public PanelWindow {
protected:
    void SetUp() override
    {
        for (const char* name : {"LumaKit.glsl", "MyShadersDemo.glsl"}) {
            std::ifstream in(name, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            dir.Write(name, text.str());
        }
        shipped = readLumaKit();
        writeLumaKit(replaced(shipped, "const int phMaxLights = 8;", "const int phMaxLights = 4;"));
        // Set-up reads the textures from the same folder.
        for (const auto& entry : std::filesystem::directory_iterator("."))
            if (entry.path().extension() == ".bmp")
                std::filesystem::create_symlink(std::filesystem::absolute(entry.path()),
                                                dir.PathOf(entry.path().filename().string()));
        REQUIRE_GL_CONTEXT();
        phReleaseBuffers();  // set-up lays the buffer out afresh, from the broken file
        resetLoadedRecordsState();
        InDirectory inside(dir.PathOf(""));
        setupErr = captureStderr([&] { PanelWindow::SetUp(); });
    }
    void TearDown() override
    {
        PanelWindow::TearDown();
        phReleaseBuffers();  // the next case starts from the shipped layout
        resetLoadedRecordsState();
    }
    std::string readLumaKit() const
    {
        std::ifstream in(dir.PathOf("LumaKit.glsl"), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void writeLumaKit(const std::string& text) const { dir.Write("LumaKit.glsl", text); }
    static std::string replaced(std::string text, const std::string& from, const std::string& to)
    {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }
    // Pixels in the failure line's colour, (255, 89, 76), among the panel's top lines.
    static int failurePixels(const Image& image)
    {
        int n = 0;
        for (int row = height - 60; row < height; row++)
            for (int column = 0; column < 320; column++) n += near(image.at(column, row), Rgb{255, 89, 76}, 8);
        return n;
    }

    TempDir dir;
    std::string shipped;
    std::string setupErr;
};

TEST_F(PanelAfterStartError, ShowsTheStartUpMessagesUntilAReloadSucceeds)
{
    const std::string layoutLine = "LumaKit: Likely error in layout with shaders.\n";
    EXPECT_EQ(setupErr, layoutLine) << "standard error as ever";
    const ShaderReloadResult& start = lastShaderReloadResult();
    EXPECT_TRUE(start.atStart);
    EXPECT_FALSE(start.ok);
    EXPECT_EQ(start.messages, layoutLine);
    EXPECT_TRUE(shaderReloadFailed(start));
    EXPECT_STREQ(shaderFailureLine(start), "Shaders failed to build at start: see \"Shaders\" below.");

    LightingPanel::NoteInput();
    frame();
    EXPECT_GT(failurePixels(frame()), 20) << "the top line says the shaders failed";
    ASSERT_TRUE(child("##shader messages")) << "the pane shows the start-up's message";

    writeLumaKit(shipped);
    {
        InDirectory inside(dir.PathOf(""));
        captureStderr([] { captureStdout([] { reloadShaderPrograms(); }); });
    }
    ASSERT_TRUE(lastShaderReloadResult().ok);
    LightingPanel::NoteInput();
    frame();
    EXPECT_EQ(failurePixels(frame()), 0) << "no failure line after the reload that mended it";
}

}  // namespace
