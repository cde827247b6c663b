// Tests of the key table: the row each key selects, the rows' shape, and the lines and HTML
// made from them.
#include "keys/KeyTable.h"

#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <set>
#include <string>
#include <utility>

#include "keys/KeyHtml.h"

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
        else EXPECT_TRUE(i > 0 && !row.label && !row.help) << "row " << i;
    }
    EXPECT_EQ(commands.size(), keyCommandCount);
}

// The page's rows as the desktop build would write them (the browser's words are tested in the
// page itself, tests/web/web_keys.mjs).
TEST(KeyTable, PageRowsHaveArrowsAndEscapedText)
{
    const std::string html = keyTableHtml();
    EXPECT_EQ(html.substr(0, html.find('\n') + 1),
              "      <tr><td>← / →</td><td>turn the view about the vertical axis (wraps around)</td></tr>\n");
    EXPECT_NE(html.find("(a save does it too, while &quot;Reload when the files change&quot; is ticked)</td>"),
              std::string::npos);
    EXPECT_EQ(html.find('"'), std::string::npos);
    // Touch rows are the browser's only; the other pointer rows follow the keys.
    EXPECT_EQ(html.find("one finger"), std::string::npos);
    EXPECT_NE(html.find("<tr><td>Escape</td>"), std::string::npos);
    EXPECT_LT(html.find("<tr><td>Escape</td>"), html.find("<tr><td>left-drag</td>"));
    EXPECT_EQ(withArrows("Up / Down"), "↑ / ↓");
}
