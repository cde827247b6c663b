// The setup's "display" record: written only when it is not the lit picture, read back whole
// (file and link), and its errors and warnings with their places.
#include <gtest/gtest.h>

#include <string>

#include "display/DisplayView.h"
#include "setup/SetupJson.h"
#include "setup/SetupState.h"

namespace {

// A display with every field away from its start value.
DisplaySettings everyField()
{
    DisplaySettings d;
    d.main.show = Show::Attenuation;
    // Lights count from 0 here and from 1 in the setup text, so 2 is written as "light": 3.
    d.main.light = 2;
    d.main.perVertex = true;
    d.split = true;
    // Lies inside the 0.05 to 0.95 that the parser accepts, so reading it back neither clamps it
    // nor warns.
    d.at = 0.3;
    d.right.show = Show::Light;
    // Shows up twice in the text: with Show::Light the view's name becomes "light 2", and the
    // "light" field holds 2 as well.
    d.right.light = 1;
    d.right.halfway = 1;
    return d;
}

// Searches for the bare word, so neither the indented file form nor the link form (second argument
// false) may mention a display at all.
TEST(SetupDisplay, TheLitPictureWritesNoDisplay)
{
    const std::string text = setupToJson(startSetupState());
    EXPECT_EQ(text.find("display"), std::string::npos);
    EXPECT_EQ(setupToJson(startSetupState(), false).find("display"), std::string::npos);
}

TEST(SetupDisplay, WrittenLastAndReadBackWholeFromAFileAndALink)
{
    SetupState s = startSetupState();
    s.display = everyField();
    const std::string text = setupToJson(s);
    // The expected end of the text, down to the brace that closes the whole setup, which pins
    // "display" as the last field. The main view has no "halfwayVector" line because everyField()
    // leaves its halfway alone, while the right view's 1 is written as true.
    const std::string tail = "  \"display\": {\n"
                             "    \"show\": \"attenuation\",\n"
                             "    \"light\": 3,\n"
                             "    \"perVertex\": true,\n"
                             "    \"split\": {\n"
                             "      \"at\": 0.3,\n"
                             "      \"show\": \"light 2\",\n"
                             "      \"light\": 2,\n"
                             "      \"perVertex\": false,\n"
                             "      \"halfwayVector\": true\n"
                             "    }\n"
                             "  }\n"
                             "}\n";
    // The sizes are unsigned: with a shorter text the subtraction below would wrap round and
    // substr would throw, so the test stops here instead.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    for (bool indented : {true, false}) {
        const SetupParse read = parseSetupJson(setupToJson(s, indented), "setup.json");
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_TRUE(read.warnings.empty());
        EXPECT_TRUE(read.state.display == everyField()) << (indented ? "file" : "link");
        // Writing the parsed state again must give the indented text whichever form was read, so
        // this also covers the written fields outside the display.
        EXPECT_EQ(setupToJson(read.state), text);
    }
}

struct DisplayCase {
    const char* what;
    const char* text;
    const char* error;      // exact, or "" when the setup loads
    const char* warnings;   // every warning, one a line
    DisplaySettings display;  // when it loads
};

// Leaves the main view at its defaults, so a comparison also fails if the parser lets a split's
// fields leak into it.
DisplaySettings splitWith(double at, Show show, int light = 0)
{
    DisplaySettings d;
    d.split = true;
    d.at = at;
    d.right.show = show;
    d.right.light = light;
    return d;
}

DisplaySettings mainShowing(Show show, int light = 0)
{
    DisplaySettings d;
    d.main.show = show;
    d.main.light = light;
    return d;
}

TEST(SetupDisplay, EachRecordGivesItsMessagesAndItsDisplay)
{
    // Places are NAME:line:column, counted from 1. An error about a value points at the value's
    // first character: in the "shadows" record the opening quote of "shadows" is column 22.
    const DisplayCase cases[] = {
        {"a view alone", R"({"display": {"show": "normals"}})", "", "", mainShowing(Show::Normals)},
        {"light N names its light", R"({"display": {"show": "light 8"}})", "", "", mainShowing(Show::Light, 7)},
        {"a split with its defaults", R"({"display": {"split": {}}})", "", "", splitWith(0.5, Show::Lit)},
        {"null: no display, no split", R"({"display": null})", "", "", DisplaySettings{}},
        {"unknown view", R"({"display": {"show": "shadows"}})",
         "NAME:1:22: display.show: expected \"lit\", \"normals\", \"emissive\", \"ambient\", \"diffuse\", "
         "\"specular\", \"attenuation\", \"spot\" or \"light 1\" to \"light 8\", not \"shadows\"",
         "", {}},
        {"a light beyond eight", R"({"display": {"split": {"show": "light 9"}}})",
         "NAME:1:32: display.split.show: expected \"lit\", \"normals\", \"emissive\", \"ambient\", \"diffuse\", "
         "\"specular\", \"attenuation\", \"spot\" or \"light 1\" to \"light 8\", not \"light 9\"",
         "", {}},
        {"a show that is no text", R"({"display": {"show": 3}})",
         "NAME:1:22: display.show: expected \"lit\", \"normals\", \"emissive\", \"ambient\", \"diffuse\", "
         "\"specular\", \"attenuation\", \"spot\" or \"light 1\" to \"light 8\"",
         "", {}},
        {"perVertex of the wrong type", R"({"display": {"perVertex": 1}})",
         "NAME:1:27: display.perVertex: expected true or false", "", {}},
        {"a split that is no object", R"({"display": {"split": 0.5}})",
         "NAME:1:23: display.split: expected an object { ... }", "", {}},
        {"a light number that is not whole", R"({"display": {"light": 1.5}})",
         "NAME:1:23: display.light: expected a whole number", "", {}},
        {"out of range: clamped with a warning, unknown fields ignored",
         R"({"display": {"show": "spot", "light": 12, "split": {"at": 1, "show": "lit", "colour": 2}, "x": 1}})",
         "",
         "NAME:1:91: warning: unknown field \"display.x\" ignored\n"
         "NAME:1:39: warning: display.light: 12.0 is out of range (1.0 to 8.0), set to 8.0\n"
         "NAME:1:77: warning: unknown field \"display.split.colour\" ignored\n"
         "NAME:1:59: warning: display.split.at: 1.0 is out of range (0.05 to 0.95), set to 0.95\n",
         [] {
             // Light 12 is clamped to 8 and stored as 7; at 1 becomes 0.95. The warnings come
             // outer object first, and within each object unknown fields precede range warnings.
             // An unknown field is placed at its name (column 77 for "colour"), a clamped one at
             // its value (column 39 for 12).
             DisplaySettings d = splitWith(0.95, Show::Lit);
             d.main.show = Show::Spot;
             d.main.light = 7;
             return d;
         }()},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SetupParse read = parseSetupJson(c.text, "NAME");
        EXPECT_EQ(read.error, c.error);
        std::string warnings;
        // Joined in the order the parser gave them, so a changed order fails as well as a changed
        // text.
        for (const std::string& w : read.warnings) warnings += w + "\n";
        EXPECT_EQ(warnings, c.warnings);
        EXPECT_EQ(read.ok, std::string(c.error).empty());
        // After an error the display is not compared; the {} in those rows only fills the field.
        if (read.ok) {
            EXPECT_TRUE(read.state.display == c.display);
        }
    }
}

}  // namespace
