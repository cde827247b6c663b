// How messages name files: the page's folders in the browser, the path itself on the desktop.
#include <gtest/gtest.h>

#include <string>

#include "data/DisplayName.h"
#include "data/PrintableText.h"

TEST(DisplayName, BrowserNamesEachFolderByWhatItHolds)
{
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/setups/from-link.json", "the link's setup"},
        {"/session/setup.json", "your last session's setup"},
        {"/dropped/1/green.png", "green.png"},
        {"/dropped/12/my cube.obj", "my cube.obj"},
        {"/session/2/cube.obj", "cube.obj"},
        {"/setups/hidden.json", "hidden.json"},
        {"/setups/from-link.json.bak", "from-link.json.bak"},
        // Not of the page's shapes: the path as it is.
        {"/dropped/x/green.png", "/dropped/x/green.png"},
        {"/dropped/3/sub/a.png", "/dropped/3/sub/a.png"},
        {"/dropped/green.png", "/dropped/green.png"},
        {"/session/other.json", "/session/other.json"},
        {"RoughWood.bmp", "RoughWood.bmp"},
        {"/home/me/setups/a.json", "/home/me/setups/a.json"},
        // Control characters in a dropped file's name cannot break the message's line.
        {"/dropped/2/a\nb\x1b.png", "a\\x0ab\\x1b.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(browserDisplayName(c.path), c.name) << c.path;
}

TEST(DisplayName, DesktopNamesTheGivenPath)
{
    for (const char* path : {"/setups/from-link.json", "/dropped/1/green.png", "case.json"})
    {
        EXPECT_EQ(displayName(std::string(path)), path);
        std::string storage;
        EXPECT_EQ(displayName(path, storage), path) << "the same pointer, nothing copied";
    }
    // A path that could act on the terminal is escaped in both forms.
    const char* hostile = "a\nb\x1b[2J.json";
    EXPECT_EQ(displayName(std::string(hostile)), "a\\x0ab\\x1b[2J.json");
    std::string storage;
    EXPECT_EQ(std::string(displayName(hostile, storage)), "a\\x0ab\\x1b[2J.json");
}

TEST(PrintableText, EscapesWhatCouldActOnATerminal)
{
    const struct {
        std::string text, shown;
    } cases[] = {
        {"plain name.png", "plain name.png"},
        {"\x1b[2J", "\\x1b[2J"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\there\r\x7f", "tab\\x09here\\x0d\\x7f"},
        // UTF-8 text is kept; the C1 control CSI (U+009B) in UTF-8 and lone bytes are not.
        {"caf\xc3\xa9 \xe6\x97\xa5.obj", "caf\xc3\xa9 \xe6\x97\xa5.obj"},
        {"\xc2\x9b" "2J", "\\xc2\\x9b2J"},
        {"\x9b" "2J \xff", "\\x9b2J \\xff"},
        // A character cut short at the end, an overlong form and a UTF-16 surrogate.
        {"x\xe6\x97", "x\\xe6\\x97"},
        {"\xc0\xaf", "\\xc0\\xaf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printableText(c.text), c.shown) << c.shown;
        EXPECT_EQ(needsEscaping(c.text), c.text != c.shown) << c.shown;
    }
}
