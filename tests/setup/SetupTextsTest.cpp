// The setup texts as they are written and the messages as they are read, against the files in
// tests/setup/texts: a table of states (indented and compact) and a table of faulty setups,
// each field of each section out of range, of the wrong type or unknown. Every setup file a
// state gives, and every message with its line and column, stays exactly as these files hold it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "scene/SceneLights.h"
#include "setup/SetupJson.h"
#include "setup/SetupState.h"

namespace {

std::string golden(const std::string& name)
{
    std::ifstream in(std::string(LITSCENE_SETUP_TEXTS) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << "no file " << name << " in tests/setup/texts";
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every field away from its start value, each light kind, floats that need all their digits,
// names and file names that must be escaped, a model with named materials and a split display.
void everyField(SetupState& s)
{
    s.global = phGlobalData{};
    s.global.GlobalAmbientColor = Vec3(0.1, 0.2, 0.30000001192092896);
    s.global.LocalViewer = true;
    s.global.EnableEmissive = false;
    s.global.EnableDiffuse = false;
    s.global.EnableAmbient = false;
    s.global.EnableSpecular = false;
    s.global.UseHalfwayVector = true;
    s.lights.erase(s.lights.begin());
    s.lights.push_back(newSceneLight(LightKind::Directional));
    s.lights.push_back(newSceneLight(LightKind::Spot));
    StartLight& spot = s.lights.back();
    spot.light.label = "a \"quoted\"\tlabel \xc3\xa9";
    spot.light.worldPosition = Vec3(-1.5, 7.25, 3);
    spot.values.IsAttenuated = true;
    spot.values.ConstantAttenuation = 0.3f;
    spot.values.LinearAttenuation = 0.0125f;
    spot.values.QuadraticAttenuation = 1e-4f;
    spot.values.SpotCosCutoff = 0.9f;
    spot.values.SpotExponent = 123.456f;
    spot.values.SpecularColor = Vec3(0.95f, 1.0 / 3.0, 0);
    s.global.NumLights = static_cast<int>(s.lights.size());
    s.materials[0].EmissiveColor = Vec3(0.2, 0.05, 0);
    s.materials[1].SpecularExponent = 7.25f;
    s.materials[2].MaterialFlag = true;
    s.materials[3].AmbientColor = Vec3(1, 1, 1);
    s.viewAzimuth = -3.0;
    s.viewElevation = 0.4;
    s.viewDistance = -2.5;
    s.meshResolution = 17;
    s.wireframe = true;
    s.culling = false;
    s.hideObjects = true;
    s.runAnimation = false;
    s.animationRate = 0.125;
    s.animationPhase = 0.999;
    s.pictures[earthTexture] = "/pictures/\xe2\x9c\x93 earth\x01.png";
    s.pictures[modelTexture] = "relative.png";
    s.model.file = "/models/cube \"1\".obj";
    s.model.scale = 2.5;
    s.model.turnDegrees = -90;
    s.model.x = 4.75;
    s.model.z = -5;
    s.model.material.DiffuseColor = Vec3(0.5, 0.25, 0.125);
    s.model.material.SpecularExponent = 1000;
    s.model.materials.push_back(SetupModelMaterial{"red", s.model.material, materialMemberBit(phMaterialDiffuseColor)});
    s.model.materials.push_back(SetupModelMaterial{"", phMaterialData{}, 0});
    s.display.main.show = Show::Attenuation;
    s.display.main.light = 2;
    s.display.main.perVertex = true;
    s.display.split = true;
    s.display.at = 0.3;
    s.display.right.show = Show::Light;
    s.display.right.light = 1;
    s.display.right.halfway = 0;
}

TEST(SetupTexts, EachStateIsWrittenAsItsFileHoldsIt)
{
    const struct {
        const char* name;
        std::function<void(SetupState&)> change;
    } states[] = {
        {"start", [](SetupState&) {}},
        {"every_field", everyField},
        // No lights at all, a model without materials and a display of one view.
        {"no_lights", [](SetupState& s) {
             s.lights.clear();
             s.global.NumLights = 0;
             s.model.file = "m.obj";
             s.display.main.show = Show::Normals;
         }},
    };
    for (const auto& st : states) {
        SCOPED_TRACE(st.name);
        SetupState s = startSetupState();
        st.change(s);
        EXPECT_EQ(setupToJson(s, true), golden(std::string(st.name) + ".json"));
        EXPECT_EQ(setupToJson(s, false) + "\n", golden(std::string(st.name) + ".compact.json"));
        // Read back, it is the same state: the same text.
        const SetupParse read = parseSetupJson(setupToJson(s, false), "link");
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(setupToJson(read.state), setupToJson(s));
    }
}

// Each line of messages.txt: a setup's text on a line starting "> ", then its messages (the
// warnings, then "error: " and the error, or "loaded").
TEST(SetupTexts, EachFaultGivesTheMessagesItsFileHolds)
{
    const char* const setups[] = {
        // The top level.
        "{\"what\": 1}",
        "{\"format\": 1.5}",
        "{\"format\": 0}",
        "{\"format\": \"1\"}",
        "{\"what\": \"litscene setup\", \"format\": 1, \"extra\": {}, \"global\": 3}",
        // Global: each field of the wrong type, a colour out of range, an unknown member.
        "{\"global\": {\"emissive\": 0}}",
        "{\"global\": {\"ambient\": null}}",
        "{\"global\": {\"diffuse\": \"on\"}}",
        "{\"global\": {\"specular\": []}}",
        "{\"global\": {\"localViewer\": 1}}",
        "{\"global\": {\"halfwayVector\": {}}}",
        "{\"global\": {\"globalAmbient\": [1, 2]}}",
        "{\"global\": {\"globalAmbient\": [1.5, -2, 0.5], \"fog\": true, \"emissive\": false}}",
        // Lights.
        "{\"lights\": {}}",
        "{\"lights\": [1]}",
        "{\"lights\": [{\"kind\": \"laser\"}]}",
        "{\"lights\": [{\"kind\": 2}]}",
        "{\"lights\": [{\"label\": 5}]}",
        "{\"lights\": [{}, {}, {}, {}, {\"kind\": \"spot\", \"cutoffDegrees\": -5, \"linearAttenuation\": 200,"
        " \"direction\": [0, 0, 0], \"x\": 1}]}",
        // Materials.
        "{\"materials\": []}",
        "{\"materials\": {\"floor\": 1}}",
        "{\"materials\": {\"moon\": {}, \"floor\": {\"emissive\": [2, 0, 0], \"shininess\": -1, \"glow\": 1}}}",
        "{\"materials\": {\"back wall\": {\"ambient\": 1}}}",
        "{\"materials\": {\"back wall\": {\"diffuse\": [0, 0]}}}",
        "{\"materials\": {\"back wall\": {\"specular\": \"red\"}}}",
        "{\"materials\": {\"back wall\": {\"shininess\": \"5\"}}}",
        "{\"materials\": {\"back wall\": {\"materialFlag\": 1}}}",
        // View, scene and animation.
        "{\"view\": 1}",
        "{\"view\": {\"azimuth\": \"n\"}}",
        "{\"view\": {\"elevation\": true}}",
        "{\"view\": {\"distance\": []}}",
        "{\"view\": {\"azimuth\": -7, \"elevation\": 3, \"distance\": -80, \"zoom\": 1}}",
        "{\"view\": {\"azimuth\": 1e400}}",
        "{\"scene\": {\"meshResolution\": 4.5}}",
        "{\"scene\": {\"meshResolution\": \"8\"}}",
        "{\"scene\": {\"meshResolution\": 1, \"wireframe\": false}}",
        "{\"scene\": {\"culling\": 0}}",
        "{\"scene\": {\"hideObjects\": \"no\"}}",
        "{\"animation\": {\"run\": 1}}",
        "{\"animation\": {\"rate\": \"fast\"}}",
        "{\"animation\": {\"phase\": null}}",
        "{\"animation\": {\"rate\": 1e9, \"phase\": -2.25, \"speed\": 1}}",
        // Pictures.
        "{\"pictures\": []}",
        "{\"pictures\": {\"floor\": 5}}",
        "{\"pictures\": {\"sky\": \"a.png\", \"floor\": \"b.png\", \"model\": \"/c.png\"}}",
        // The model.
        "{\"model\": []}",
        "{\"model\": {\"file\": 3}}",
        "{\"model\": {\"file\": \"m.obj\", \"scale\": \"big\"}}",
        "{\"model\": {\"file\": \"m.obj\", \"turn\": []}}",
        "{\"model\": {\"file\": \"m.obj\", \"x\": null}}",
        "{\"model\": {\"file\": \"m.obj\", \"z\": false}}",
        "{\"model\": {\"file\": \"m.obj\", \"material\": 1}}",
        "{\"model\": {\"file\": \"m.obj\", \"materials\": []}}",
        "{\"model\": {\"file\": \"m.obj\", \"materials\": {\"red\": {\"diffuse\": 1}}}}",
        "{\"model\": {\"file\": \"m.obj\", \"scale\": 0, \"turn\": 720, \"x\": 9, \"z\": -9, \"size\": 1,"
        " \"material\": {\"specular\": [0, 3, 0], \"x\": 1}, \"materials\": {\"red\": {\"shininess\": 2000}}}}",
        // The display.
        "{\"display\": 1}",
        "{\"display\": {\"show\": \"fog\"}}",
        "{\"display\": {\"show\": 3}}",
        "{\"display\": {\"light\": 1.5}}",
        "{\"display\": {\"light\": 12, \"perVertex\": 1}}",
        "{\"display\": {\"halfwayVector\": true, \"mode\": 1}}",
        "{\"display\": {\"split\": 1}}",
        "{\"display\": {\"split\": {\"at\": 2, \"light\": 0, \"halfwayVector\": \"on\"}}}",
        "{\"display\": {\"split\": {\"at\": \"half\"}}}",
        "{\"display\": {\"split\": {\"show\": \"light 9\", \"x\": 1}}}",
        "{\"display\": {\"split\": null, \"show\": \"light 2\", \"light\": 1}}",
    };
    std::string all;
    for (const char* text : setups) {
        const SetupParse parse = parseSetupJson(text, "NAME");
        all += std::string("> ") + text + "\n";
        for (const std::string& w : parse.warnings) all += w + "\n";
        all += parse.ok ? "loaded\n" : "error: " + parse.error + "\n";
    }
    EXPECT_EQ(all, golden("messages.txt"));
}

}  // namespace
