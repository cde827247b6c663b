// How messages name files: the page's folders in the browser, the path itself on the desktop.
#include <gtest/gtest.h>

#include <string>

#include "data/DisplayName.h"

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
        {"/dropped/2/a\nb\x1b.png", "a\\x0Ab\\x1B.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(browserDisplayName(c.path), c.name) << c.path;
}

TEST(DisplayName, DesktopNamesTheGivenPath)
{
    for (const char* path : {"/setups/from-link.json", "/dropped/1/green.png", "case.json", "a\nb.json"})
    {
        EXPECT_EQ(displayName(std::string(path)), path);
        std::string storage;
        EXPECT_EQ(displayName(path, storage), path) << "the same pointer, nothing copied";
    }
}
