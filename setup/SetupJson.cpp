// The setup's JSON form (nlohmann-json): the writer, and the reader with its positions,
// limits and warnings.
#include "setup/SetupJson.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "data/PrintableText.h"
#include "math/Pi.h"
#include "render/SharedState.h"
#include "render/ViewMatrix.h"
#include "scene/PanelClamp.h"
#include "scene/SceneControls.h"
#include "scene/SceneLightMembers.h"
#include "scene/SceneModel.h"
#include "setup/SetupParseError.h"

using Json = nlohmann::ordered_json;

namespace {

// ---- Writing -------------------------------------------------------------------------------

// A float field as the shortest decimal that reads back as the same float: 0.95f is written
// 0.95, not 0.949999988079071.
double floatText(float f)
{
    char text[32];
    // Tries 6 to 9 significant digits and takes the first text that converts back to f. 0.95f
    // passes at 6 digits, while a third needs 8, as 0.33333334. Nine digits are enough for every
    // finite float.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(f));
        const double d = std::strtod(text, nullptr);
        if (static_cast<float>(d) == f) return d;
    }
    // Reached by NaN, which compares unequal even to itself; the JSON writer turns it into null.
    return f;
}

Json vec(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }

// A light: its kind and label, then each member the member table names for setups.
Json lightJson(const StartLight& l)
{
    Json j{{"kind", lightKindName(l.light.kind)}, {"label", l.light.label}};
    for (int k = 0; k < phLightRecordMemberCount; k++) {
        const phLightMember m = static_cast<phLightMember>(k);
        const phLightMemberInfo& row = phLightMembers[m];
        // A member without a setup name is not part of the file; Reader::lightMember skips the
        // same rows, so both sides agree.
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

Json materialJson(const phMaterialData& m)
{
    // The names must match those in Reader::material and membersGiven. The ordered JSON type keeps
    // members as inserted, so this order is also the order in the file.
    return Json{{"emissive", vec(m.EmissiveColor)},
                {"ambient", vec(m.AmbientColor)},
                {"diffuse", vec(m.DiffuseColor)},
                {"specular", vec(m.SpecularColor)},
                {"shininess", floatText(m.SpecularExponent)},
                {"materialFlag", m.MaterialFlag}};
}

// The row of the table that shows a texture slot, as a setup names it.
const SceneObject& objectOfSlot(int slot)
{
    // Where several objects share a slot, the first one in the table names it. The writer and
    // Reader::pictures both ask here, so a saved picture is found again under the same name.
    for (int i = 0; i < sceneObjectCount; i++)
        if (startObjects[i].texture == slot) return startObjects[i];
    return noModelObject;
}

// A model's materials by name, or null for a model without parts.
Json modelMaterialsJson(const SetupModel& m)
{
    // Without named materials this gives an empty object {}. Of two entries with the same name the
    // later one replaces the earlier.
    Json materials = Json::object();
    for (const SetupModelMaterial& material : m.materials) materials[material.name] = materialJson(material.material);
    return materials;
}

// Builds the whole setup except "display", which setupJson adds when it is needed. The member
// names are repeated in the reader's lists of known names, so a renamed or new member has to
// change in both places.
Json setupFields(const SetupState& s)
{
    const phGlobalData& g = s.global;
    Json pictures = Json::object();
    // A slot with an empty name is left out; on reading, a missing slot keeps what the start state
    // has.
    for (int i = 0; i < textureSlotCount; i++)
        if (!s.pictures[i].empty()) pictures[objectOfSlot(i).name] = s.pictures[i];
    Json lights = Json::array();
    for (const StartLight& l : s.lights) lights.push_back(lightJson(l));
    Json materials = Json::object();
    for (int i = 0; i < sceneObjectCount; i++) materials[startObjects[i].name] = materialJson(s.materials[i]);
    // A braced list whose entries are pairs starting with a text becomes an object. The model is
    // null when it has no file, and Reader::model treats null like a missing member.
    return Json{{"what", setupWhat},
                {"format", setupFormat},
                {"global", {{"emissive", g.EnableEmissive},
                            {"ambient", g.EnableAmbient},
                            {"diffuse", g.EnableDiffuse},
                            {"specular", g.EnableSpecular},
                            {"localViewer", g.LocalViewer},
                            {"halfwayVector", g.UseHalfwayVector},
                            {"globalAmbient", vec(g.GlobalAmbientColor)}}},
                {"lights", lights},
                {"materials", materials},
                {"view", {{"azimuth", s.viewAzimuth},
                          {"elevation", s.viewElevation},
                          {"distance", s.viewDistance}}},
                {"scene", {{"meshResolution", s.meshResolution},
                           {"wireframe", s.wireframe},
                           {"culling", s.culling},
                           {"hideObjects", s.hideObjects}}},
                {"animation", {{"run", s.runAnimation},
                               {"rate", s.animationRate},
                               {"phase", s.animationPhase}}},
                {"pictures", pictures},
                {"model", s.model.file.empty() ? Json(nullptr)
                                               : Json{{"file", s.model.file},
                                                      {"scale", s.model.scale},
                                                      {"turn", s.model.turnDegrees},
                                                      {"x", s.model.x},
                                                      {"z", s.model.z},
                                                      {"material", materialJson(s.model.material)},
                                                      {"materials", modelMaterialsJson(s.model)}}}};
}

// One view of the display: what it shows, its light (from 1) and where it is lit; the
// halfway vector only where the view sets it.
Json displayViewJson(const DisplayView& v)
{
    // The record counts lights from 0 and the file from 1, so light 2 is written as 3;
    // Reader::displayView takes the 1 off again.
    Json j{{"show", showText(v)}, {"light", v.light + 1}, {"perVertex", v.perVertex}};
    // halfway has three states: negative is unset and writes nothing, 1 writes true, and another
    // value writes false.
    if (v.halfway >= 0) j["halfwayVector"] = v.halfway == 1;
    return j;
}

Json displayJson(const DisplaySettings& d)
{
    Json j = displayViewJson(d.main);
    if (d.split) {
        // "at" goes in first and update adds the right view's members after it, so the divider and
        // the view share one flat object, as Reader::display expects.
        Json split{{"at", d.at}};
        split.update(displayViewJson(d.right));
        j["split"] = split;
    }
    return j;
}

Json setupJson(const SetupState& s)
{
    Json j = setupFields(s);
    // Settings equal to a default DisplaySettings are not written, which keeps "display" out of
    // setups that do not use it.
    if (s.display != DisplaySettings{}) j["display"] = displayJson(s.display);
    return j;
}

// Writes on one line and leaves non-ASCII characters as they are. The replace handler turns bytes
// that are not UTF-8, as a file name may hold, into the replacement character; the default handler
// would throw.
std::string dumpText(const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Outside text quoted in a message, escaped as every message escapes it.
std::string quoted(const std::string& text) { return "\"" + printableText(text) + "\""; }

bool isScalar(const Json& v) { return !v.is_object() && !v.is_array(); }

// Objects one member a line; arrays of plain values on one line.
void writeIndented(std::string& out, const Json& v, int indent)
{
    // Members and elements stand two spaces further in than the bracket that closes them, which
    // uses indent itself.
    const std::string inner(static_cast<size_t>(indent + 2), ' ');
    if (v.is_object() && !v.empty()) {
        out += "{\n";
        // Counts the members written, so that the last one gets no comma, which JSON does not
        // allow there.
        size_t n = 0;
        for (auto it = v.begin(); it != v.end(); ++it) {
            // The name is dumped as a JSON string, so quotes and control characters in a label or
            // part name are escaped.
            out += inner + dumpText(Json(it.key())) + ": ";
            writeIndented(out, it.value(), indent + 2);
            out += ++n < v.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<size_t>(indent), ' ') + "}";
    } else if (v.is_array() && !v.empty()) {
        // One object or array among the elements is enough to give each element its own line. A
        // colour such as [0.5, 0.5, 0.5] stays on one line, while the lights are spread out.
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
        // Plain values come here, and so do empty objects and arrays, which are written as {} and
        // [] without a line break.
        out += dumpText(v);
    }
}

// ---- Positions in the text -------------------------------------------------------------------

// One step of a field's path: a member name (which may be empty), or an element index.
struct Step {
    // Used when isIndex is false; otherwise index counts. The members' order matters, since the
    // reader builds steps from braces: {"view"} is a name and {"", 2, true} is the element [2].
    std::string key;
    size_t index = 0;
    bool isIndex = false;
};
using Path = std::vector<Step>;

size_t skipSpace(const std::string& t, size_t i)
{
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) i++;
    return i;
}

// i at the opening quote; the index after the closing one.
size_t skipString(const std::string& t, size_t i)
{
    // A backslash skips the character after it, so an escaped quote does not end the string.
    for (i++; i < t.size() && t[i] != '"'; i++)
        if (t[i] == '\\') i++;
    // For a string that is not closed the result lies past the end of the text. tooDeepAt can meet
    // one, as it runs before the parser, and its loop condition then ends the scan.
    return i + 1;
}

// i at the start of a value of valid JSON; the index after it. Nesting is counted, not
// recursed into.
size_t skipValue(const std::string& t, size_t i)
{
    // Counts the brackets still open. In [1, {"a": "]"}] it goes 1, 2, 1, 0, and the bracket
    // inside the string does not count because skipString passes over it.
    int depth = 0;
    do {
        if (i >= t.size()) return i;
        const char c = t[i];
        if (c == '"') {
            i = skipString(t, i);
        } else if (c == '{' || c == '[') {
            depth++;
            i++;
        } else if (c == '}' || c == ']') {
            depth--;
            i++;
        } else if (depth > 0) {
            // Inside a container, commas, colons and the characters of numbers and words are
            // passed one at a time; only strings and brackets matter there.
            i++;
        } else {
            // A number, true, false or null outside a container ends at a comma, a closing
            // bracket, white space or the end of the text.
            while (i < t.size() && t[i] != ',' && t[i] != '}' && t[i] != ']' && t[i] != ' ' &&
                   t[i] != '\t' && t[i] != '\n' && t[i] != '\r')
                i++;
        }
    } while (depth > 0);
    return i;
}

std::string memberName(const std::string& t, size_t start, size_t end)
{
    const Json name = Json::parse(t.begin() + static_cast<long>(start), t.begin() + static_cast<long>(end),
                                  nullptr, false);
    return name.is_string() ? name.get<std::string>() : std::string();
}

// Where the value at path starts in valid JSON text (of the member name with ofKey: an unknown
// field is shown at its name). A name given twice counts where it is given last, as the
// parser keeps the last one.
size_t locate(const std::string& t, const Path& path, bool ofKey)
{
    // In {"a": 1, "b": [2, 3]} the path b[1] steps from the brace at 0 to the value at 14, then to
    // the element at 18. With an empty path the result is the first character that is not white
    // space.
    size_t i = skipSpace(t, 0);
    size_t keyAt = i;
    for (const Step& step : path) {
        if (i >= t.size()) return 0;
        if (!step.isIndex) {
            if (t[i] != '{') return i;
            size_t found = std::string::npos;
            i = skipSpace(t, i + 1);
            // Goes through the members to the end of the object even after a match, so a later
            // member of the same name replaces found and keyAt.
            while (i < t.size() && t[i] == '"') {
                const size_t nameStart = i;
                i = skipString(t, i);
                const bool match = memberName(t, nameStart, i) == step.key;
                i = skipSpace(t, i);
                i = skipSpace(t, i + 1);  // past ':'
                if (match) {
                    found = i;
                    keyAt = nameStart;
                }
                i = skipSpace(t, skipValue(t, i));
                if (i < t.size() && t[i] == ',') i = skipSpace(t, i + 1);
            }
            // Without such a member the position is where the walk stopped, the closing brace in
            // valid text, so a message still gets a place inside the right object.
            if (found == std::string::npos) return i;
            i = found;
        } else {
            if (t[i] != '[') return i;
            i = skipSpace(t, i + 1);
            // Passes over the elements before the wanted one, with the comma and white space after
            // each, so index 0 stays at the first element.
            for (size_t n = 0; n < step.index && i < t.size(); n++) {
                i = skipSpace(t, skipValue(t, i));
                if (i < t.size() && t[i] == ',') i = skipSpace(t, i + 1);
            }
            // An element has no name, so its own start stands in when the place of a name is asked
            // for.
            keyAt = i;
        }
    }
    return ofKey ? keyAt : i;
}

// "LINE:COLUMN" of a byte offset: lines from 1, columns from 1 in characters (UTF-8
// continuation bytes do not count).
std::string lineColumn(const std::string& t, size_t offset)
{
    size_t line = 1, column = 1;
    // Counts the characters before the offset, not the one at it. In "a", newline, "bc", offset 3
    // is the c and gives 2:2. An offset past the end gives the end of the text.
    for (size_t i = 0; i < offset && i < t.size(); i++) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == '\n') {
            line++;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            column++;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

// A setup nests four levels deep; the parser and the values it builds recurse with the
// nesting, so text nested deeper than this is refused before it is parsed.
const int maxNesting = 64;

// Where the text first opens more than maxNesting arrays and objects, or npos.
size_t tooDeepAt(const std::string& t)
{
    int depth = 0;
    for (size_t i = 0; i < t.size(); i++) {
        const char c = t[i];
        if (c == '"') {
            // The loop adds one itself, so this stops at the closing quote and the scan goes on
            // right after it. Brackets inside strings do not count.
            i = skipString(t, i) - 1;
        } else if (c == '[' || c == '{') {
            // 64 open brackets are accepted and the position of the 65th is returned.
            if (++depth > maxNesting) return i;
        } else if (c == ']' || c == '}') {
            depth--;
        }
    }
    return std::string::npos;
}

// The DOM parser, with its error kept instead of thrown (the web build throws nothing).
struct DomParser : nlohmann::detail::json_sax_dom_parser<Json> {
    using nlohmann::detail::json_sax_dom_parser<Json>::json_sax_dom_parser;
    // Hides the base class's function rather than overriding a virtual one. It is found because
    // sax_parse is a template on the handler's type, so parseSetupJson must pass a DomParser
    // pointer. Returning false stops the parse at the first fault.
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error)
    {
        failed = true;
        errorPosition = position;
        errorId = error.id;
        what = error.what();
        lastToken = token;
        return false;
    }
    // Tells parseSetupJson whether to read the tree or report the fault; the members below have
    // meaning once this is true.
    bool failed = false;
    size_t errorPosition = 0;
    int errorId = 0;
    std::string what, lastToken;
};

// ---- Reading ---------------------------------------------------------------------------------

class Reader {
public:
    // Keeps references, so text and fileName must outlive the reader. The path, warnings and error
    // build up during a read, so a reader serves one document.
    Reader(const std::string& text, const std::string& fileName) : text(text), fileName(fileName) {}

    // Fills out; false with out.error on the first error.
    bool read(const Json& root, SetupParse& out)
    {
        // On failure the warnings gathered so far are dropped and out.state is not assigned,
        // because readRoot fills it as its last step.
        const bool ok = readRoot(root, out);
        out.error = error;
        if (ok) out.warnings = warnings;
        return ok;
    }

private:
    bool readRoot(const Json& root, SetupParse& out);

    const std::string& text;
    const std::string& fileName;
    // The way from the root to the value being read, one step for each live Enter. Messages take
    // both the field's name and its position from it.
    Path path;
    std::vector<std::string> warnings;
    std::string error;

    // The path as "lights[0].diffuse".
    std::string field() const
    {
        // Steps "lights", 0 and "diffuse" give lights[0].diffuse. A member with an empty name is
        // shown as a pair of quotes, so that it remains visible.
        std::string s;
        for (const Step& step : path) {
            if (step.isIndex) s += "[" + std::to_string(step.index) + "]";
            else s += (s.empty() ? "" : ".") + (step.key.empty() ? std::string("\"\"") : step.key);
        }
        return s;
    }
    // The field's path in quotes; an empty name alone is "" as it is.
    std::string fieldQuoted() const
    {
        const std::string s = field();
        return s == "\"\"" ? s : quoted(s);
    }
    // Searches the text from its beginning for each message, as the parsed values carry no
    // positions. It must be called while the path still leads to the field.
    std::string at(bool ofKey = false) const
    {
        return fileName + ":" + lineColumn(text, locate(text, path, ofKey)) + ": ";
    }
    // Returns false so that a reader can write return fail(...) and its callers stop in turn. At
    // the root the path is empty and the field's name is left out.
    bool fail(const std::string& reason)
    {
        error = at() + (path.empty() ? "" : field() + ": ") + reason;
        return false;
    }
    // Points at the value and reading goes on, unlike after fail. The Enter of the field must be
    // alive, which is why callers open one just before warning.
    void warn(const std::string& what) { warnings.push_back(at() + "warning: " + field() + ": " + what); }

    // Enter a member or an element for as long as the guard lives.
    struct Enter {
        // The destructor takes the step off on every way out, early returns included, so the path
        // stays in step with the nesting. The guard needs a name, since an unnamed temporary would
        // end at once.
        Enter(Reader& r, Step step) : r(r) { r.path.push_back(std::move(step)); }
        ~Enter() { r.path.pop_back(); }
        Reader& r;
    };

    // Members not in `known`: one warning each, at the name.
    void unknownMembers(const Json& object, const std::vector<const char*>& known)
    {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool isKnown = false;
            for (const char* k : known) isKnown = isKnown || it.key() == k;
            if (isKnown) continue;
            Enter e(*this, {it.key()});
            // Placed at the name rather than the value, since the name is what is wrong.
            warnings.push_back(at(true) + "warning: unknown field " + fieldQuoted() + " ignored");
        }
    }

    bool object(const Json& v) { return v.is_object() || fail("expected an object { ... }"); }

    // Each reader leaves its value as it was when the member is missing, and gives false
    // (with the error) when the member holds the wrong type.
    bool boolean(const Json& object, const char* key, bool& value)
    {
        const auto it = object.find(key);
        if (it == object.end()) return true;
        // Entered before the type check so that the message names this member and not the object
        // around it.
        Enter e(*this, {key});
        // 0, 1 and null are refused too; only the JSON words true and false pass.
        if (!it->is_boolean()) return fail("expected true or false");
        value = it->get<bool>();
        return true;
    }
    bool number(const Json& object, const char* key, double& value, bool& given)
    {
        // Starts as false, so it is true only when a number was read. Callers need this because a
        // missing member and one that repeats the old value leave the same value.
        given = false;
        const auto it = object.find(key);
        if (it == object.end()) return true;
        Enter e(*this, {key});
        if (!it->is_number()) return fail("expected a number");
        value = it->get<double>();
        given = true;
        return true;
    }
    bool vector3(const Json& object, const char* key, Vec3& value, bool& given)
    {
        given = false;
        const auto it = object.find(key);
        if (it == object.end()) return true;
        Enter e(*this, {key});
        // The size is tested before the elements are looked at, so the indices 0 to 2 exist.
        if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
            !(*it)[2].is_number())
            return fail("expected three numbers [x, y, z]");
        value = Vec3((*it)[0].get<double>(), (*it)[1].get<double>(), (*it)[2].get<double>());
        given = true;
        return true;
    }

    // A number held to [lo, hi], with one warning when it was not in it.
    bool ranged(const Json& object, const char* key, double& value, double lo, double hi)
    {
        // Starts from the current value, but nothing is stored until the member proves to be there
        // and to hold a number.
        double typed = value;
        bool given = false;
        if (!number(object, key, typed, given)) return false;
        if (!given) return true;
        value = panelClamp(typed, lo, hi, value);
        // A value that clamping leaves alone gives no warning. With limits 1 and 8, a typed 12
        // held to 8 is reported as 12.0 out of range (1.0 to 8.0), set to 8.0.
        if (value != typed) {
            Enter e(*this, {key});
            warn(numberText(typed) + " is out of range (" + numberText(lo) + " to " + numberText(hi) +
                 "), set to " + numberText(value));
        }
        return true;
    }
    bool rangedFloat(const Json& object, const char* key, float& value, float (*clamp)(float, float),
                     double lo, double hi)
    {
        double typed = value;
        bool given = false;
        if (!number(object, key, typed, given)) return false;
        if (!given) return true;
        const float previous = value;
        // narrow comes first because converting a double outside float's range is undefined; 1e300
        // becomes the largest float and is then clamped.
        value = clamp(narrow(typed), previous);
        // Compares what was typed with the limits and not with the stored value: 0.1 changes
        // slightly when it becomes a float and would otherwise warn although it is in range.
        if (typed < lo || typed > hi) {
            Enter e(*this, {key});
            warn(numberText(typed) + " is out of range (" + numberText(lo) + " to " + numberText(hi) +
                 "), set to " + numberText(floatText(value)));
        }
        return true;
    }
    bool clampedVector(const Json& object, const char* key, Vec3& value,
                       Vec3 (*clamp)(const Vec3&, const Vec3&), const char* range)
    {
        Vec3 typed = value;
        bool given = false;
        if (!vector3(object, key, typed, given)) return false;
        if (!given) return true;
        // The clamp gets the typed vector and the one held before. A change in one component is
        // enough for the warning, which shows both vectors whole.
        value = clamp(typed, value);
        if (value.x != typed.x || value.y != typed.y || value.z != typed.z) {
            Enter e(*this, {key});
            warn(dumpText(vec(typed)) + " is out of range (" + range + "), set to " + dumpText(vec(value)));
        }
        return true;
    }
    bool colour(const Json& object, const char* key, Vec3& value)
    {
        return clampedVector(object, key, value, panelClampColour, "each 0 to 1");
    }

    // Numbers appear in messages as the JSON writer gives them, so a whole double keeps its
    // decimal: 50.0.
    static std::string numberText(double d) { return dumpText(Json(d)); }
    // A limit as a person writes it: 0, -50.
    static std::string shortText(double d)
    {
        char text[32];
        // %g drops the trailing zeros, so 50.0 becomes 50.
        std::snprintf(text, sizeof text, "%g", d);
        return text;
    }
    // Into float range first: a double beyond it has no float.
    static float narrow(double d) { return static_cast<float>(std::fmax(-FLT_MAX, std::fmin(FLT_MAX, d))); }

    // The functions that take root look up their own section and return true when it is missing,
    // leaving the record as it was. material and displayView are given the object itself, on a
    // path their caller has already entered; light adds its own index.
    bool global(const Json& root, phGlobalData& g);
    bool lights(const Json& root, std::vector<StartLight>& lights);
    bool light(const Json& v, size_t index, StartLight& l);
    bool lightMember(const Json& v, phLightMember m, StartLight& l);
    bool materials(const Json& root, phMaterialData* materials);
    bool material(const Json& v, phMaterialData& m);
    bool view(const Json& root, SetupState& s);
    bool scene(const Json& root, SetupState& s);
    bool animation(const Json& root, SetupState& s);
    bool pictures(const Json& root, SetupState& s);
    bool model(const Json& root, SetupState& s);
    bool modelMaterials(const Json& v, SetupModel& model);
    bool display(const Json& root, DisplaySettings& d);
    bool displayView(const Json& v, DisplayView& view);
    // A file named in the setup: a relative name is taken from the setup file's folder.
    std::string besideSetup(const std::string& name) const
    {
        // An empty name and one that starts at the root stay as they are. Otherwise, for the setup
        // setups/a.json, wood.png becomes setups/wood.png; a setup name without a slash adds no
        // folder.
        if (name.empty() || name[0] == '/') return name;
        const size_t slash = fileName.rfind('/');
        return slash == std::string::npos ? name : fileName.substr(0, slash + 1) + name;
    }
    bool fileText(const Json& object, const char* key, std::string& value)
    {
        const auto it = object.find(key);
        if (it == object.end()) return true;
        Enter e(*this, {key});
        if (!it->is_string()) return fail("expected a file name in quotes");
        const std::string name = it->get<std::string>();
        // The file would be opened by the name cut short at the NUL.
        if (name.find('\0') != std::string::npos)
            return fail("the file name " + quoted(name) + " holds a NUL character, which no file name can");
        // Stored after the checks, so a refused name leaves the old value in place.
        value = besideSetup(name);
        return true;
    }
};

bool Reader::readRoot(const Json& root, SetupParse& out)
{
    // Reading changes a copy of the start state, so a missing section or member keeps its start
    // value. The copy goes to out after everything has been read without an error.
    SetupState s = startSetupState();
    if (!object(root)) return false;
    // The same names are listed again in the call of unknownMembers below. A new section belongs
    // in both, or a file holding just that section would be refused or its name warned about.
    static const char* const rootFields[] = {"what", "format", "global", "lights", "materials",
                                             "view", "scene", "animation", "pictures", "model", "display"};
    // Some other program's JSON: refused whole, rather than loaded as the start setup with a
    // warning for each of its fields. The empty object {} is the start setup.
    bool anyKnown = root.empty();
    for (auto it = root.begin(); it != root.end() && !anyKnown; ++it)
        for (const char* k : rootFields) anyKnown = anyKnown || it.key() == k;
    if (!anyKnown) {
        // Written without fail, as the fault is the whole document and has no line or column.
        error = fileName + ": not a litscene setup: none of its fields is a setup's";
        return false;
    }
    unknownMembers(root, {"what", "format", "global", "lights", "materials", "view", "scene", "animation",
                          "pictures", "model", "display"});
    const auto what = root.find("what");
    // "what" and "format" may both be missing; they are checked when given.
    if (what != root.end()) {
        Enter e(*this, {"what"});
        if (!what->is_string()) return fail(std::string("expected the text \"") + setupWhat + "\"");
        if (what->get<std::string>() != setupWhat)
            return fail("not a litscene setup (it says " + quoted(what->get<std::string>()) + ", a setup says \"" +
                        setupWhat + "\")");
    }
    const auto format = root.find("format");
    if (format != root.end()) {
        Enter e(*this, {"format"});
        // The type is tested before the value is taken. 1.0 is refused, since the parser stores it
        // as a floating-point number.
        if (!format->is_number_integer() || format->get<long long>() < 1)
            return fail("expected the format number " + std::to_string(setupFormat));
        // Formats from 1 up to setupFormat go on to the same reading code below.
        if (format->get<long long>() > setupFormat)
            return fail("format " + dumpText(*format) + " is newer than this program reads (" +
                        std::to_string(setupFormat) + ")");
    }
    // Stops at the first section with an error, so one error is reported, in this order and not in
    // the order of the text.
    if (!global(root, s.global) || !lights(root, s.lights) || !materials(root, s.materials) ||
        !view(root, s) || !scene(root, s) || !animation(root, s) || !pictures(root, s) || !model(root, s) || !display(root, s.display))
        return false;
    // The count is not a member of "global" in the file; it comes from the list, so the two agree
    // whatever was read.
    s.global.NumLights = static_cast<int>(s.lights.size());
    out.state = s;
    return true;
}

bool Reader::global(const Json& root, phGlobalData& g)
{
    const auto it = root.find("global");
    if (it == root.end()) return true;
    Enter e(*this, {"global"});
    const Json& v = *it;
    if (!object(v)) return false;
    unknownMembers(v, {"emissive", "ambient", "diffuse", "specular", "localViewer", "halfwayVector",
                       "globalAmbient"});
    // The chain stops at the first wrong type and may leave g partly changed, which does not
    // matter because readRoot then discards its copy.
    return boolean(v, "emissive", g.EnableEmissive) && boolean(v, "ambient", g.EnableAmbient) &&
           boolean(v, "diffuse", g.EnableDiffuse) && boolean(v, "specular", g.EnableSpecular) &&
           boolean(v, "localViewer", g.LocalViewer) && boolean(v, "halfwayVector", g.UseHalfwayVector) &&
           colour(v, "globalAmbient", g.GlobalAmbientColor);
}

bool Reader::lights(const Json& root, std::vector<StartLight>& lights)
{
    const auto it = root.find("lights");
    if (it == root.end()) return true;
    Enter e(*this, {"lights"});
    if (!it->is_array()) return fail("expected a list of lights [ {...}, ... ]");
    if (it->size() > static_cast<size_t>(phMaxLights))
        return fail(std::to_string(it->size()) + " lights; a setup holds at most " +
                    std::to_string(phMaxLights));
    // A given list replaces the start lights rather than adding to them: [] is a setup without
    // lights. The size was checked above, so a longer list is refused before this allocation.
    lights.assign(it->size(), StartLight{});
    for (size_t i = 0; i < it->size(); i++)
        if (!light((*it)[i], i, lights[i])) return false;
    return true;
}

bool Reader::light(const Json& v, size_t index, StartLight& l)
{
    Enter e(*this, {"", index, true});
    if (!object(v)) return false;
    // The known names are these two and the table's named rows, so a new row in the table is
    // recognised here without a change.
    std::vector<const char*> fields = {"kind", "label"};
    for (const phLightMemberInfo& row : phLightMembers)
        if (row.json) fields.push_back(row.json);
    unknownMembers(v, fields);
    // The start light at this place when it is of that kind, else a new light of the kind.
    const bool startHere = index < static_cast<size_t>(startLightCount);
    // The kind when the file gives none: that of the start light at this index, or a point light
    // beyond the start lights.
    LightKind kind = startHere ? startLights[index].light.kind : LightKind::Point;
    const auto kindMember = v.find("kind");
    if (kindMember != v.end()) {
        Enter k(*this, {"kind"});
        const LightKind kinds[] = {LightKind::Point, LightKind::Directional, LightKind::Spot};
        bool known = false;
        for (LightKind candidate : kinds) {
            // The type is tested first, since taking a text from another type is an error in the
            // library. A value that is not a text falls through to the message below.
            if (kindMember->is_string() && kindMember->get<std::string>() == lightKindName(candidate)) {
                kind = candidate;
                known = true;
            }
        }
        if (!known) return fail("expected \"point\", \"directional\" or \"spot\"");
    }
    // Replaces the whole record, so it must come after the kind is known and before other members
    // are read. If the start light at this index is a point light and the file says "spot", the
    // missing members come from a new spot light.
    l = startHere && startLights[index].light.kind == kind ? startLights[index] : newSceneLight(kind);

    const auto label = v.find("label");
    if (label != v.end()) {
        Enter k(*this, {"label"});
        if (!label->is_string()) return fail("expected a text in quotes");
        l.light.label = label->get<std::string>();
    }
    // Follows the order of the member table, not of the text, so the result does not depend on how
    // the file arranges a light's members.
    for (int k = 0; k < phLightRecordMemberCount; k++)
        if (!lightMember(v, static_cast<phLightMember>(k), l)) return false;
    phLightData& r = l.values;
    // Set after the members, so the kind and its two flags agree whatever the loop did. A point
    // light has both flags false.
    l.light.kind = kind;
    r.IsSpotLight = kind == LightKind::Spot;
    r.IsDirectional = kind == LightKind::Directional;
    return true;
}

// One member of a light by the member table, held to its limits with one warning when it was not
// within them.
bool Reader::lightMember(const Json& v, phLightMember m, StartLight& l)
{
    const phLightMemberInfo& row = phLightMembers[m];
    if (!row.json) return true;
    phLightData& r = l.values;
    bool given = false;
    if (lightMemberShape(m) == LightMemberShape::Switch) {
        // Starts from the current setting, so a missing member writes the same value back.
        bool on = lightSwitch(r, m);
        if (!boolean(v, row.json, on)) return false;
        setLightSwitch(r, m, on);
        return true;
    }
    if (lightMemberShape(m) == LightMemberShape::Vector) {
        Vec3 typed = lightVector(l.light, r, m);
        if (!vector3(v, row.json, typed, given)) return false;
        if (!given) return true;
        // The setter stores the vector and returns what it kept; a difference from the typed one
        // is what the warning reports.
        const Vec3 kept = setLightVector(l.light, r, m, typed);
        if (kept.x != typed.x || kept.y != typed.y || kept.z != typed.z) {
            Enter e(*this, {row.json});
            const std::string range = "each " + shortText(row.lo) + " to " + shortText(row.hi) +
                                      (row.value == phLightValue::Axis ? ", not all 0" : "");
            warn(dumpText(vec(typed)) + " is out of range (" + range + "), set to " + dumpText(vec(kept)));
        }
        return true;
    }
    if (lightMemberShape(m) != LightMemberShape::Number) return true;
    double typed = lightNumber(r, m);
    if (!number(v, row.json, typed, given)) return false;
    if (!given) return true;
    const double kept = setLightNumber(r, m, typed);
    // This exact comparison stands for kinds of value without a case of their own below, the
    // cut-off among them.
    bool out = kept != typed;
    std::string range = numberText(row.lo) + " to " + numberText(row.hi);
    std::string shown = numberText(kept);
    if (row.value == phLightValue::Divisor) {
        // The three constants the light is divided by: never all three 0.
        out = static_cast<float>(kept) != narrow(typed);
        range = "0 to " + numberText(static_cast<float>(row.hi)) + ", not all three 0";
    } else if (row.value == phLightValue::Number) {
        // The limits are compared directly for the same reason, so rounding to float does not
        // count as a change.
        out = typed < row.lo || typed > row.hi;
    }
    // Float members are shown in their shortest form, so 0.95 does not appear with a tail of
    // digits. The cut-off is shown as the double it was kept as.
    if (row.value != phLightValue::Cutoff) shown = numberText(floatText(static_cast<float>(kept)));
    if (out) {
        Enter e(*this, {row.json});
        warn(numberText(typed) + " is out of range (" + range + "), set to " + shown);
    }
    return true;
}

bool Reader::materials(const Json& root, phMaterialData* materials)
{
    const auto it = root.find("materials");
    if (it == root.end()) return true;
    Enter e(*this, {"materials"});
    if (!object(*it)) return false;
    // Goes through the file's members rather than the table's, so unknown names are found in the
    // same pass. Objects the file does not name keep their materials.
    for (auto m = it->begin(); m != it->end(); ++m) {
        int object = -1;
        for (int i = 0; i < sceneObjectCount; i++)
            if (m.key() == startObjects[i].name) object = i;
        Enter k(*this, {m.key()});
        if (object < 0) {
            warnings.push_back(at(true) + "warning: unknown field " + fieldQuoted() + " ignored");
            continue;
        }
        // The index found by name is the object's place in both startObjects and materials, the
        // pairing that setupFields writes.
        if (!material(m.value(), materials[object])) return false;
    }
    return true;
}

bool Reader::material(const Json& v, phMaterialData& m)
{
    if (!object(v)) return false;
    unknownMembers(v, {"emissive", "ambient", "diffuse", "specular", "shininess", "materialFlag"});
    // The members of m that are not given stay as the caller set them; for a scene object that is
    // its start material.
    return colour(v, "emissive", m.EmissiveColor) && colour(v, "ambient", m.AmbientColor) &&
           colour(v, "diffuse", m.DiffuseColor) && colour(v, "specular", m.SpecularColor) &&
           rangedFloat(v, "shininess", m.SpecularExponent, panelClampExponent, 0.0, panelMaxExponent) &&
           boolean(v, "materialFlag", m.MaterialFlag);
}

bool Reader::view(const Json& root, SetupState& s)
{
    const auto it = root.find("view");
    if (it == root.end()) return true;
    Enter e(*this, {"view"});
    const Json& v = *it;
    if (!object(v)) return false;
    unknownMembers(v, {"azimuth", "elevation", "distance"});
    double azimuth = s.viewAzimuth;
    bool given = false;
    if (!number(v, "azimuth", azimuth, given)) return false;
    if (given) {
        // An angle: turned into [-pi, pi] as the keys and the mouse keep it.
        const double typed = azimuth;
        // Angles already in range skip the call and keep their exact value. A typed 4 becomes 4 -
        // 2 pi, about -2.283, the same direction.
        if (azimuth > pi || azimuth < -pi) azimuth = std::remainder(azimuth, twoPi);
        if (azimuth != typed) {
            Enter k(*this, {"azimuth"});
            warn(numberText(typed) + " is out of range (-pi to pi), turned to " + numberText(azimuth));
        }
        s.viewAzimuth = azimuth;
    }
    return ranged(v, "elevation", s.viewElevation, -maxViewElevation, maxViewElevation) &&
           ranged(v, "distance", s.viewDistance, minViewDistance, maxViewDistance);
}

bool Reader::scene(const Json& root, SetupState& s)
{
    const auto it = root.find("scene");
    if (it == root.end()) return true;
    Enter e(*this, {"scene"});
    const Json& v = *it;
    if (!object(v)) return false;
    unknownMembers(v, {"meshResolution", "wireframe", "culling", "hideObjects"});
    const auto n = v.find("meshResolution");
    if (n != v.end()) {
        Enter k(*this, {"meshResolution"});
        // Tests the value, not the JSON type, so 20.0 passes and 20.5 is refused. This is an error
        // and not a warning, unlike a whole number out of range.
        if (!n->is_number() || n->get<double>() != std::floor(n->get<double>()))
            return fail("expected a whole number");
    }
    double resolution = s.meshResolution;
    if (!ranged(v, "meshResolution", resolution, minMeshResolution, maxMeshResolution)) return false;
    // Converted after clamping, so a huge whole number such as 1e30 is already within the limits
    // when it becomes an int.
    s.meshResolution = static_cast<int>(resolution);
    return boolean(v, "wireframe", s.wireframe) && boolean(v, "culling", s.culling) &&
           boolean(v, "hideObjects", s.hideObjects);
}

bool Reader::animation(const Json& root, SetupState& s)
{
    const auto it = root.find("animation");
    if (it == root.end()) return true;
    Enter e(*this, {"animation"});
    const Json& v = *it;
    if (!object(v)) return false;
    unknownMembers(v, {"run", "rate", "phase"});
    if (!boolean(v, "run", s.runAnimation) ||
        !ranged(v, "rate", s.animationRate, minAnimationRate, maxAnimationRate))
        return false;
    double phase = s.animationPhase;
    bool given = false;
    if (!number(v, "phase", phase, given)) return false;
    if (given) {
        // A phase: its fractional part, as the frames keep it.
        const double typed = phase;
        // floor rounds down for negative numbers too, so -0.25 becomes 0.75, and 1.5 becomes 0.5.
        phase = std::isfinite(phase) ? phase - std::floor(phase) : 0.0;
        if (phase != typed) {
            Enter k(*this, {"phase"});
            warn(numberText(typed) + " is out of range (0 to below 1), turned to " + numberText(phase));
        }
        s.animationPhase = phase;
    }
    return true;
}

bool Reader::pictures(const Json& root, SetupState& s)
{
    const auto it = root.find("pictures");
    if (it == root.end()) return true;
    Enter e(*this, {"pictures"});
    if (!object(*it)) return false;
    for (auto p = it->begin(); p != it->end(); ++p) {
        int slot = -1;
        // Compares with the names the writer uses, so pictures go back to their slots by object
        // name and not by their order in the file.
        for (int i = 0; i < textureSlotCount; i++)
            if (p.key() == objectOfSlot(i).name) slot = i;
        if (slot < 0) {
            // Entered in this branch alone, because fileText below enters the same name itself and
            // the path would otherwise hold it twice.
            Enter k(*this, {p.key()});
            warnings.push_back(at(true) + "warning: unknown field " + fieldQuoted() + " ignored");
            continue;
        }
        if (!fileText(*it, p.key().c_str(), s.pictures[slot])) return false;
    }
    return true;
}

// Which members a material object gives, as MaterialMember bits.
unsigned membersGiven(const Json& material)
{
    static const std::pair<const char*, unsigned> members[] = {
        {"emissive", materialEmissive}, {"ambient", materialAmbient},     {"diffuse", materialDiffuse},
        {"specular", materialSpecular}, {"shininess", materialShininess}, {"materialFlag", materialTwoSided}};
    unsigned given = 0;
    // Called once material() has accepted the object. A member counts as given even if its value
    // equals the old one: emissive and shininess together set those two bits.
    for (const auto& member : members)
        if (material.contains(member.first)) given |= member.second;
    return given;
}

bool Reader::model(const Json& root, SetupState& s)
{
    const auto it = root.find("model");
    // null is what the writer puts for no model, and it leaves the start state's model as it is.
    if (it == root.end() || it->is_null()) return true;
    Enter e(*this, {"model"});
    const Json& v = *it;
    if (!object(v)) return false;
    unknownMembers(v, {"file", "scale", "turn", "x", "z", "material", "materials"});
    if (!fileText(v, "file", s.model.file) ||
        !ranged(v, "scale", s.model.scale, minModelScale, maxModelScale) ||
        !ranged(v, "turn", s.model.turnDegrees, -maxModelTurnDegrees, maxModelTurnDegrees) ||
        !ranged(v, "x", s.model.x, -panelModelPositionLimit, panelModelPositionLimit) ||
        !ranged(v, "z", s.model.z, -panelModelPositionLimit, panelModelPositionLimit))
        return false;
    const auto m = v.find("material");
    // Cleared first, so a setup without "material" marks no member as given, the same as an empty
    // object.
    s.model.materialGiven = 0;
    if (m != v.end()) {
        Enter k(*this, {"material"});
        if (!material(*m, s.model.material)) return false;
        s.model.materialGiven = membersGiven(*m);
    }
    // Read last, because each named material starts as a copy of s.model.material, which has to
    // hold the values from "material" by then.
    return modelMaterials(v, s.model);
}

bool Reader::modelMaterials(const Json& v, SetupModel& model)
{
    const auto it = v.find("materials");
    if (it == v.end()) return true;
    Enter e(*this, {"materials"});
    if (!object(*it)) return false;
    // The parser keeps one member per name, so a name in this object adds one entry to the list.
    for (auto m = it->begin(); m != it->end(); ++m) {
        Enter k(*this, {m.key()});
        // Members not given keep the model file's own; the start material only fills the record.
        SetupModelMaterial named{m.key(), model.material, 0};
        if (!material(m.value(), named.material)) return false;
        named.given = membersGiven(m.value());
        model.materials.push_back(named);
    }
    return true;
}

bool Reader::display(const Json& root, DisplaySettings& d)
{
    const auto it = root.find("display");
    if (it == root.end() || it->is_null()) return true;
    Enter e(*this, {"display"});
    const Json& v = *it;
    if (!object(v)) return false;
    unknownMembers(v, {"show", "light", "perVertex", "split"});
    if (!displayView(v, d.main)) return false;
    const auto split = v.find("split");
    // A missing or null "split" leaves d.split as it was.
    if (split == v.end() || split->is_null()) return true;
    Enter k(*this, {"split"});
    if (!object(*split)) return false;
    unknownMembers(*split, {"at", "show", "light", "perVertex", "halfwayVector"});
    // The presence of the object is the switch: an empty {} splits the display too, with the
    // divider and the right view at the values they had.
    d.split = true;
    if (!ranged(*split, "at", d.at, minSplitAt, maxSplitAt) || !displayView(*split, d.right)) return false;
    bool halfway = false;
    // Tested for presence first, so a missing member leaves halfway unset instead of turning into
    // false.
    if (split->contains("halfwayVector")) {
        if (!boolean(*split, "halfwayVector", halfway)) return false;
        d.right.halfway = halfway ? 1 : 0;
    }
    return true;
}

// The members of one view: "light" (from 1), then "show", whose "light N" names its light.
bool Reader::displayView(const Json& v, DisplayView& view)
{
    const auto n = v.find("light");
    if (n != v.end()) {
        Enter k(*this, {"light"});
        if (!n->is_number() || n->get<double>() != std::floor(n->get<double>()))
            return fail("expected a whole number");
    }
    // Counted from 1, as in the file, so that the limits and the warning use the numbers a person
    // typed; 1 is taken off again afterwards.
    double light = view.light + 1;
    if (!ranged(v, "light", light, 1, phMaxLights)) return false;
    view.light = static_cast<int>(light) - 1;
    // Read after "light" whatever their order in the text, so a "show" of "light 2" decides over a
    // different "light".
    const auto show = v.find("show");
    if (show != v.end()) {
        Enter k(*this, {"show"});
        if (!show->is_string() || !readShowText(show->get<std::string>(), view)) {
            std::string names;
            // The last Show value is left out of the list of names, since the message gives the
            // numbered lights in words of their own.
            for (int i = 0; i < showCount - 1; i++) names += std::string(i ? ", \"" : "\"") + showName(Show(i)) + "\"";
            return fail("expected " + names + " or \"light 1\" to \"light " + std::to_string(phMaxLights) + "\"" +
                        (show->is_string() ? ", not " + quoted(show->get<std::string>()) : std::string()));
        }
    }
    return boolean(v, "perVertex", view.perVertex);
}

}  // namespace

std::string setupToJson(const SetupState& state, bool indented)
{
    const Json j = setupJson(state);
    if (!indented) return dumpText(j);
    std::string out;
    writeIndented(out, j, 0);
    // writeIndented puts no line break after the outermost brace, so the file's last one is added
    // here. The compact form has none.
    return out + "\n";
}

SetupParse parseSetupJson(const std::string& text, const std::string& fileName)
{
    SetupParse result;
    // Comes before the parser because it works on the raw text without recursion; what it refuses
    // is not parsed at all.
    const size_t deep = tooDeepAt(text);
    if (deep != std::string::npos) {
        result.error = fileName + ":" + lineColumn(text, deep) + ": nested more than " +
                       std::to_string(maxNesting) + " levels deep: not a setup";
        return result;
    }
    Json root;
    // false turns the parser's exceptions off; faults arrive in DomParser::parse_error instead.
    // The tree is built in root, which has to outlive the parser object.
    DomParser parser(root, false);
    Json::sax_parse(text, &parser);
    if (parser.failed) {
        // The parser counts the bytes it read; the fault is placed at the start of its token.
        const SetupParseFault fault =
            setupParseFault(parser.errorId, parser.what, parser.lastToken, parser.errorPosition, text);
        result.error = fileName + ":" + lineColumn(text, fault.offset) + ": " + fault.reason;
        return result;
    }
    Reader reader(text, fileName);
    // read has already put its error into result, and ok is set only once the whole document has
    // been read.
    if (!reader.read(root, result)) return result;
    result.ok = true;
    return result;
}
