// Tests of the key table: the row each key selects, the rows' shape, and the lines and HTML
// made from them.
#include "keys/KeyTable.h"

#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "keys/KeyHtml.h"
#include "keys/KeyLines.h"

namespace {

constexpr int shift = GLFW_MOD_SHIFT, ctrl = GLFW_MOD_CONTROL, alt = GLFW_MOD_ALT;

}  // namespace

TEST(KeyTable, EachKeySelectsTheRowWhoseModifiersAreHeldAskingTheMost)
{
    const struct {
        const char* name;
        int key, mods;
        KeyCommand want;
    } cases[] = {
        {"Shift+M", GLFW_KEY_M, shift, KeyCommand::MeshFiner},
        {"Ctrl+Shift+M", GLFW_KEY_M, ctrl | shift, KeyCommand::MeshFiner},
        {"M", GLFW_KEY_M, 0, KeyCommand::MeshCoarser},
        {"Ctrl+M", GLFW_KEY_M, ctrl, KeyCommand::MeshCoarser},
        {"Alt+F", GLFW_KEY_F, alt, KeyCommand::Slower},
        {"Shift+F", GLFW_KEY_F, shift, KeyCommand::Faster},
        {"S", GLFW_KEY_S, 0, KeyCommand::Specular},
        {"Shift+S", GLFW_KEY_S, shift, KeyCommand::Specular},
        {"Ctrl+S", GLFW_KEY_S, ctrl, KeyCommand::SaveSetup},
        {"Ctrl+Shift+S", GLFW_KEY_S, ctrl | shift, KeyCommand::SaveSetup},
        {"Shift+R", GLFW_KEY_R, shift, KeyCommand::RunAnimation},
        {"Ctrl+W", GLFW_KEY_W, ctrl, KeyCommand::Wireframe},
        {"4", GLFW_KEY_4, 0, KeyCommand::Light},
        {"End", GLFW_KEY_END, 0, KeyCommand::Farther},
        {"Escape", GLFW_KEY_ESCAPE, 0, KeyCommand::Quit},
    };
    for (const auto& c : cases) {
        const KeyRow* row = findKeyRow(c.key, c.mods);
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(row->action, c.want) << c.name;
    }
    for (int key : {GLFW_KEY_Z, GLFW_KEY_SPACE, GLFW_KEY_5, GLFW_KEY_F2}) EXPECT_EQ(findKeyRow(key, 0), nullptr) << key;
}

TEST(KeyTable, RowsAreUnambiguousAndEveryCommandHasAKey)
{
    std::set<std::pair<int, int>> strokes;
    std::set<KeyCommand> commands;
    for (std::size_t i = 0; i < keyRowCount; i++) {
        const KeyRow& row = keyRows[i];
        EXPECT_TRUE(strokes.insert({row.key, row.modifiers}).second) << "row " << i << " repeats its key";
        commands.insert(row.action);
        // A row either has its label and words or continues the line above.
        if (row.effect) EXPECT_NE(row.label, nullptr) << "row " << i;
        else EXPECT_TRUE(i > 0 && !row.label && !row.help && !row.browserEffect) << "row " << i;
    }
    EXPECT_EQ(commands.size(), keyCommandCount);
}

// --help's lines join E, A, D, S into one line with E's words, and a line of several keys
// (Left / Right) keeps its first row's words.
TEST(KeyTable, HelpLinesJoinTheRowsThatShareALine)
{
    const std::vector<HelpLine> help = helpLines();
    auto find = [&help](const std::string& label) {
        for (const HelpLine& line : help)
            if (line.label == label) return std::string(line.words);
        return std::string("(none)");
    };
    EXPECT_EQ(find("E, A, D, S"), "emissive, ambient, diffuse, specular light on / off");
    EXPECT_EQ(find("A"), "(none)");
    EXPECT_EQ(find("Left / Right"), "turn the view about the vertical axis");
    EXPECT_EQ(find("Right"), "(none)");
    // The panel's lines keep E, A, D, S apart.
    std::size_t own = 0;
    for (std::size_t i = 0; i < keyRowCount; i++) own += keyRows[i].effect != nullptr;
    EXPECT_EQ(keyLines(KeyTexts::Desktop).size(), own);
    EXPECT_EQ(help.size(), own - 3);
}

TEST(KeyTable, PageRowsHaveArrowsEscapedTextAndTheBrowsersWords)
{
    const std::string browser = keyTableHtml(KeyTexts::Browser);
    const std::string desktop = keyTableHtml(KeyTexts::Desktop);
    EXPECT_EQ(browser.substr(0, browser.find('\n') + 1),
              "      <tr><td>← / →</td><td>turn the view about the vertical axis (wraps around)</td></tr>\n");
    EXPECT_NE(browser.find("<tr><td>F5</td><td>rebuild both programs from the text in the page's shader editor</td>"),
              std::string::npos);
    EXPECT_NE(desktop.find("(a save does it too, while &quot;Reload when the files change&quot; is ticked)"),
              std::string::npos);
    // Touch is the browser's only.
    EXPECT_NE(browser.find("<td>one finger / pinch</td>"), std::string::npos);
    EXPECT_EQ(desktop.find("one finger"), std::string::npos);
    EXPECT_EQ(desktop.find('"'), std::string::npos);
    EXPECT_EQ(withArrows("Up / Down"), "↑ / ↓");
}
