// The setup's JSON writer: each section from its rows in SetupFields.h, then laid out for a
// person (one field a line, each vector on one line) or compact for a link.
#include "setup/SetupJson.h"

#include "scene/SceneLightMembers.h"
#include "setup/SetupFields.h"
#include "setup/SetupJsonValues.h"

namespace {

// A member that is not written: its write function gives this.
const Json notWritten(Json::value_t::discarded);

void put(Json& object, const char* name, const Json& value)
{
    if (!value.is_discarded()) object[name] = value;
}

// ---- Values, one function a kind of value ----------------------------------------------------

Json writeSwitch(bool on) { return on; }
Json writeColour(const Vec3& c) { return vec(c); }
Json writeNumber(double d) { return d; }
Json writeExponent(float f) { return floatText(f); }
Json writeWhole(int n) { return n; }
Json writeAngle(double radians) { return radians; }
Json writeFraction(double d) { return d; }
Json writeFile(const std::string& name) { return name; }
Json writeShow(const DisplayView& v) { return showText(v); }
Json writeLightNumber(int light) { return light + 1; }
Json writeHalfway(int halfway) { return halfway < 0 ? notWritten : Json(halfway == 1); }

// Each row of a section's table into the object out, from the section's record r.
#define SETUP_WRITE_FIELD(Name, Value, Where, ...) put(out, Name, write##Value(Where));

Json materialJson(const phMaterialData& r)
{
    Json out = Json::object();
#define SETUP_WRITE_MATERIAL(Name, Type, Start, Value, Json, ...) put(out, Json, write##Value(r.Name));
    PH_MATERIAL_MEMBERS(SETUP_WRITE_MATERIAL)
#undef SETUP_WRITE_MATERIAL
    return out;
}

// Left out when the setup gives none of its members (a model still being read).
Json writeModelMaterial(const SetupModel& m) { return m.materialGiven == 0 ? notWritten : materialJson(m.material); }

// A model's materials by name.
Json writeModelMaterials(const SetupModel& m)
{
    Json materials = Json::object();
    for (const SetupModelMaterial& material : m.materials) materials[material.name] = materialJson(material.material);
    return materials;
}

Json writeSplit(const DisplaySettings& r)
{
    if (!r.split) return notWritten;
    Json out = Json::object();
    SETUP_SPLIT_FIELDS(SETUP_WRITE_FIELD, SETUP_DISPLAY_VIEW_FIELDS)
    return out;
}

// A light: its kind and label, then each member the member table names for setups.
Json lightJson(const StartLight& l)
{
    Json j{{setupLightKind, lightKindName(l.light.kind)}, {setupLightLabel, l.light.label}};
    for (int k = 0; k < phLightRecordMemberCount; k++) {
        const phLightMember m = static_cast<phLightMember>(k);
        const phLightMemberInfo& row = phLightMembers[m];
        if (!row.json) continue;
        switch (lightMemberShape(m)) {
        case LightMemberShape::Switch: j[row.json] = lightSwitch(l.values, m); break;
        case LightMemberShape::Vector: j[row.json] = vec(lightVector(l.light, l.values, m)); break;
        case LightMemberShape::Number:
            // The cut-off is written in degrees as computed; a float member as the float it is.
            if (row.value == phLightValue::Cutoff) j[row.json] = lightNumber(l.values, m);
            else j[row.json] = floatText(static_cast<float>(lightNumber(l.values, m)));
            break;
        case LightMemberShape::None: break;
        }
    }
    return j;
}

// ---- The top-level fields, one function each -------------------------------------------------

Json writeWhat(const SetupState&) { return setupWhat; }
Json writeFormat(const SetupState&) { return setupFormat; }

Json writeGlobal(const SetupState& s)
{
    const phGlobalData& r = s.global;
    Json out = Json::object();
    SETUP_GLOBAL_FIELDS(SETUP_WRITE_FIELD)
    return out;
}

Json writeLights(const SetupState& s)
{
    Json lights = Json::array();
    for (const StartLight& l : s.lights) lights.push_back(lightJson(l));
    return lights;
}

// Each object's material, by the object's name.
Json writeMaterials(const SetupState& s)
{
    Json materials = Json::object();
    for (int i = 0; i < sceneObjectCount; i++) materials[startObjects[i].name] = materialJson(s.materials[i]);
    return materials;
}

Json writeView(const SetupState& r)
{
    Json out = Json::object();
    SETUP_VIEW_FIELDS(SETUP_WRITE_FIELD)
    return out;
}

Json writeScene(const SetupState& r)
{
    Json out = Json::object();
    SETUP_SCENE_FIELDS(SETUP_WRITE_FIELD)
    return out;
}

Json writeAnimation(const SetupState& r)
{
    Json out = Json::object();
    SETUP_ANIMATION_FIELDS(SETUP_WRITE_FIELD)
    return out;
}

// Only the textures replaced by a picture, by the name of the object that shows them.
Json writePictures(const SetupState& s)
{
    Json pictures = Json::object();
    for (int i = 0; i < textureSlotCount; i++)
        if (!s.pictures[i].empty()) pictures[objectOfSlot(i).name] = s.pictures[i];
    return pictures;
}

// null while there is no model.
Json writeModel(const SetupState& s)
{
    if (s.model.file.empty()) return nullptr;
    const SetupModel& r = s.model;
    Json out = Json::object();
    SETUP_MODEL_FIELDS(SETUP_WRITE_FIELD)
    return out;
}

// Only when it is not the lit picture: older setups have no "display".
Json writeDisplay(const SetupState& s)
{
    if (s.display == DisplaySettings{}) return notWritten;
    const DisplaySettings& r = s.display;
    Json out = Json::object();
    SETUP_DISPLAY_FIELDS(SETUP_WRITE_FIELD, SETUP_DISPLAY_VIEW_FIELDS)
    return out;
}

#undef SETUP_WRITE_FIELD

Json setupJson(const SetupState& s)
{
    Json j = Json::object();
#define SETUP_WRITE_ROOT(Name, Part) put(j, Name, write##Part(s));
    SETUP_ROOT_FIELDS(SETUP_WRITE_ROOT)
#undef SETUP_WRITE_ROOT
    return j;
}

// ---- Layout ----------------------------------------------------------------------------------

bool isScalar(const Json& v) { return !v.is_object() && !v.is_array(); }

// Objects one member a line; arrays of plain values on one line.
void writeIndented(std::string& out, const Json& v, int indent)
{
    const std::string inner(static_cast<size_t>(indent + 2), ' ');
    if (v.is_object() && !v.empty()) {
        out += "{\n";
        size_t n = 0;
        for (auto it = v.begin(); it != v.end(); ++it) {
            out += inner + dumpText(Json(it.key())) + ": ";
            writeIndented(out, it.value(), indent + 2);
            out += ++n < v.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<size_t>(indent), ' ') + "}";
    } else if (v.is_array() && !v.empty()) {
        bool flat = true;
        for (const Json& e : v) flat = flat && isScalar(e);
        if (flat) {
            out += "[";
            for (size_t i = 0; i < v.size(); i++) out += (i ? ", " : "") + dumpText(v[i]);
            out += "]";
            return;
        }
        out += "[\n";
        for (size_t i = 0; i < v.size(); i++) {
            out += inner;
            writeIndented(out, v[i], indent + 2);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<size_t>(indent), ' ') + "]";
    } else {
        out += dumpText(v);
    }
}

}  // namespace

std::string setupToJson(const SetupState& state, bool indented)
{
    const Json j = setupJson(state);
    if (!indented) return dumpText(j);
    std::string out;
    writeIndented(out, j, 0);
    return out + "\n";
}
