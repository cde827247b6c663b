// A setup's light members, read and written through the light member table: each member's
// name, limits and warning, and the text the writer gives for the start spot light.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "scene/SceneLights.h"
#include "setup/SetupJson.h"
#include "setup/SetupState.h"

namespace {

std::string warningsOf(const SetupParse& parse)
{
    std::string all;
    for (const std::string& w : parse.warnings) all += w + "\n";
    return all;
}

// One member out of range in light 4 (the spot), at column 30 + its length after {"lights": [{}, {}, {}, {.
// Each gives exactly the warning of its kind of value, and the value kept.
TEST(SetupLightMembers, EachMemberOutOfRangeIsClampedWithOneWarning)
{
    struct Case {
        const char* member;
        const char* value;
        const char* warning;
        std::function<bool(const StartLight&)> kept;
    } cases[] = {
        {"position", "[99, 0, -99]", "[99.0,0.0,-99.0] is out of range (each -50 to 50), set to [50.0,0.0,-50.0]",
         [](const StartLight& l) { return l.light.worldPosition.x == 50 && l.light.worldPosition.z == -50; }},
        {"direction", "[0, 0, 0]", "[0.0,0.0,0.0] is out of range (each -1 to 1, not all 0), set to [0.0,-1.0,-0.5]",
         [](const StartLight& l) { return l.light.worldDirection.z == -0.5; }},
        {"diffuse", "[2, 0.5, -1]", "[2.0,0.5,-1.0] is out of range (each 0 to 1), set to [1.0,0.5,0.0]",
         [](const StartLight& l) { return l.values.DiffuseColor.x == 1 && l.values.DiffuseColor.z == 0; }},
        {"constantAttenuation", "0", "0.0 is out of range (0 to 100.0, not all three 0), set to 0.001",
         [](const StartLight& l) { return l.values.ConstantAttenuation == 0.001f; }},
        {"quadraticAttenuation", "1e9", "1000000000.0 is out of range (0 to 100.0, not all three 0), set to 100.0",
         [](const StartLight& l) { return l.values.QuadraticAttenuation == 100.0f; }},
        {"cutoffDegrees", "120", "120.0 is out of range (0.0 to 90.0), set to 90.0",
         [](const StartLight& l) { return l.values.SpotCosCutoff < 1e-6f; }},
        {"spotExponent", "-3", "-3.0 is out of range (0.0 to 1000.0), set to 0.0",
         [](const StartLight& l) { return l.values.SpotExponent == 0.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        const std::string text = std::string("{\"lights\": [{}, {}, {}, {\"") + c.member + "\": " + c.value + "}]}";
        const SetupParse parse = parseSetupJson(text, "NAME");
        ASSERT_TRUE(parse.ok) << parse.error;
        const std::string at = "NAME:1:" + std::to_string(30 + std::string(c.member).size()) + ": ";
        EXPECT_EQ(warningsOf(parse), at + "warning: lights[3]." + c.member + ": " + c.warning + "\n");
        ASSERT_EQ(parse.state.lights.size(), 4u);
        EXPECT_TRUE(c.kept(parse.state.lights[3]));
    }
}

// A member of the wrong type is an error naming it; a field the table does not know is one
// warning, at its name.
TEST(SetupLightMembers, WrongTypesAndUnknownFields)
{
    const struct {
        const char* light;
        const char* error;
    } wrong[] = {
        {"{\"on\": 1}", "NAME:1:20: lights[0].on: expected true or false"},
        {"{\"ambient\": [1, 2]}", "NAME:1:25: lights[0].ambient: expected three numbers [x, y, z]"},
        {"{\"spotExponent\": \"5\"}", "NAME:1:30: lights[0].spotExponent: expected a number"},
    };
    for (const auto& w : wrong) {
        SCOPED_TRACE(w.light);
        const SetupParse parse = parseSetupJson(std::string("{\"lights\": [") + w.light + "]}", "NAME");
        EXPECT_FALSE(parse.ok);
        EXPECT_EQ(parse.error, w.error);
    }
    const SetupParse parse = parseSetupJson("{\"lights\": [{\"glow\": 2, \"on\": false}]}", "NAME");
    ASSERT_TRUE(parse.ok) << parse.error;
    EXPECT_EQ(warningsOf(parse), "NAME:1:14: warning: unknown field \"lights[0].glow\" ignored\n");
    EXPECT_FALSE(parse.state.lights[0].values.IsEnabled);
}

// The start spot light as the writer gives it: the members in the table's order, floats as
// the shortest decimal that reads back the same, the cut-off in degrees (of the float cosine).
// A member added at the end of the table follows these.
TEST(SetupLightMembers, TheStartSpotLightAsWritten)
{
    const std::string json = setupToJson(startSetupState(), false);
    const std::string spot =
        "{\"kind\":\"spot\",\"label\":\"spot\",\"on\":true,\"attenuated\":false,\"position\":[0.0,6.0,4.0],"
        "\"direction\":[0.0,-1.0,-0.5],\"ambient\":[0.0,0.0,0.0],\"diffuse\":[0.6,0.6,0.6],"
        "\"specular\":[0.0,0.0,0.0],\"constantAttenuation\":1.0,\"linearAttenuation\":0.0,"
        "\"quadraticAttenuation\":0.0,\"cutoffDegrees\":18.194874526177813,\"spotExponent\":1.0";
    EXPECT_NE(json.find(spot), std::string::npos) << json;
}

}  // namespace
