// The setup's JSON reader: each section by its rows in SetupFields.h, held to their limits,
// with a warning for each value it changes and each member it does not know, and the place
// (line:column) of every message.
#include "setup/SetupJson.h"

#include <cfloat>
#include <cmath>

#include "math/Pi.h"
#include "scene/SceneLightMembers.h"
#include "setup/JsonPositions.h"
#include "setup/SetupFields.h"
#include "setup/SetupJsonValues.h"
#include "setup/SetupParseError.h"

namespace {

// The DOM parser, with its error kept instead of thrown (the web build throws nothing).
struct DomParser : nlohmann::detail::json_sax_dom_parser<Json> {
    using nlohmann::detail::json_sax_dom_parser<Json>::json_sax_dom_parser;
    // The library's sax_parse is a template over the handler's type, so this function is called in
    // place of the base class's own, which would throw or drop the details. Syntax faults and
    // numbers too large for a double both arrive here, hence the common exception type as
    // parameter.
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error)
    {
        failed = true;
        errorPosition = position;
        // The exception belongs to the caller, so its number and text are copied out for
        // setupParseFault to use after parsing has ended.
        errorId = error.id;
        what = error.what();
        lastToken = token;
        // False tells the library to stop at once, so the first fault is the one kept.
        return false;
    }
    bool failed = false;
    size_t errorPosition = 0;
    int errorId = 0;
    std::string what, lastToken;
};

// Which members a material object gives, as MaterialMember bits.
unsigned membersGiven(const Json& material)
{
    // Callers run material() on the same value first, so it is known to be an object by now. A
    // member counts as given even when its value equals the one already in the record, which
    // comparing records could not show.
    unsigned given = 0;
// Inside this macro Json is the row's member name, a parameter that hides the Json type. Each row
// present sets its own bit, so an object with two known members gives a number with two bits set.
#define SETUP_MATERIAL_GIVEN(Name, Type, Start, Value, Json, ...) \
    if (material.contains(Json)) given |= materialMemberBit(phMaterial##Name);
    PH_MATERIAL_MEMBERS(SETUP_MATERIAL_GIVEN)
#undef SETUP_MATERIAL_GIVEN
    return given;
}

// Each row of a section's table from the JSON object into the section's record r.
#define SETUP_READ_FIELD(Name, Value, Where, Lo, Hi, ...) \
    if (!read##Value(object, Name, Where, Lo, Hi)) return false;
// A view of the display, read whole.
#define SETUP_READ_VIEW(X, v) \
    if (!displayView(object, v)) return false;

// Walks the parsed tree and fills a SetupState. The tree carries no text positions, so the reader
// keeps the path of the value it is in and looks that path up in the text when a message needs a
// place. Its functions return false once an error is set, and callers must pass that false
// straight up, so that no later error replaces the first.
class Reader {
public:
    Reader(const std::string& text, const std::string& fileName) : text(text), fileName(fileName) {}

    // Fills out; false with out.error on the first error.
    bool read(const Json& root, SetupParse& out)
    {
        // Reading goes into a local copy of the start setup: members missing from the text keep
        // their start values, and a failure half way leaves out.state untouched.
        SetupState s = startSetupState();
        const bool ok = readRoot(root, s);
        // Copied on success too, when it is empty. Warnings gathered before an error are dropped,
        // since they are copied only when the read succeeds.
        out.error = error;
        if (ok) {
            out.state = s;
            out.warnings = warnings;
        }
        return ok;
    }

private:
    bool readRoot(const Json& root, SetupState& s);

    // References, not copies: the text and the name must outlive the reader, as parseSetupJson's
    // own arguments do.
    const std::string& text;
    const std::string& fileName;
    // The steps from the root to the current value. Only Enter changes it, so that it is right
    // again after any early return.
    JsonPath path;
    std::vector<std::string> warnings;
    std::string error;

    // The path as "lights[0].diffuse".
    std::string field() const
    {
        // Steps "lights", index 0 and "diffuse" give "lights", then "lights[0]", then
        // "lights[0].diffuse": the dot goes before a name unless the text is still empty, and
        // never before an index.
        std::string s;
        for (const JsonStep& step : path) {
            if (step.isIndex) s += "[" + std::to_string(step.index) + "]";
            else s += (s.empty() ? "" : ".") + (step.key.empty() ? std::string("\"\"") : step.key);
        }
        return s;
    }
    // The field's path in quotes; an empty name alone is "" as it is.
    std::string fieldQuoted() const
    {
        const std::string s = field();
        // field() already writes an empty name as two quotes, so that text is not quoted a second
        // time.
        return s == "\"\"" ? s : quoted(s);
    }
    std::string at(bool ofKey = false) const
    {
        // ofKey places the message at the member's name instead of its value, which suits an
        // unknown field, where the name is what is wrong.
        return fileName + ":" + jsonLineColumn(text, jsonValueAt(text, path, ofKey)) + ": ";
    }
    bool fail(const std::string& reason)
    {
        // At the root the path is empty, and the message has a place but no field name. The path
        // must still be that of the faulty value, so fail is called while its Enter guard lives;
        // in "return fail(...)" the text is built before the guard ends.
        error = at() + (path.empty() ? "" : field() + ": ") + reason;
        return false;
    }
    // Uses the current path as fail does, so a caller whose inner reader has already left the
    // member must enter it again first.
    void warn(const std::string& what) { warnings.push_back(at() + "warning: " + field() + ": " + what); }

    // Enter a member or an element for as long as the guard lives.
    struct Enter {
        Enter(Reader& r, JsonStep step) : r(r) { r.path.push_back(std::move(step)); }
        // Guards end in the reverse order of their making, so the step removed is the one this
        // guard added.
        ~Enter() { r.path.pop_back(); }
        Reader& r;
    };

    // Members not in `known`: one warning each, at the name.
    void unknownMembers(const Json& object, const std::vector<const char*>& known)
    {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool isKnown = false;
            // Compares the texts, not the pointers, because it.key() is a std::string.
            for (const char* k : known) isKnown = isKnown || it.key() == k;
            if (isKnown) continue;
            // Made inside the loop, so the name leaves the path before the next member is looked
            // at.
            Enter e(*this, {it.key()});
            warnings.push_back(at(true) + "warning: unknown field " + fieldQuoted() + " ignored");
        }
    }

    // fail returns false, so the result is false exactly when the error has been set.
    bool isObject(const Json& v) { return v.is_object() || fail("expected an object { ... }"); }

    // Each reader leaves its value as it was when the member is missing, and gives false
    // (with the error) when the member holds the wrong type.
    bool boolean(const Json& object, const char* key, bool& value)
    {
        const auto it = object.find(key);
        if (it == object.end()) return true;
        Enter e(*this, {key});
        // The type must be a JSON boolean: 0, 1 and "true" in quotes are refused.
        if (!it->is_boolean()) return fail("expected true or false");
        value = it->get<bool>();
        return true;
    }
    bool number(const Json& object, const char* key, double& value, bool& given)
    {
        // Lets the caller tell a missing member from one that repeats the current value. It is
        // cleared first so that it is also right on the paths that return early.
        given = false;
        const auto it = object.find(key);
        if (it == object.end()) return true;
        Enter e(*this, {key});
        // Integers and fractions both pass, and get<double> converts either; a number in quotes
        // does not.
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
        // The size is tested before the elements, because indexing a constant array past its end
        // is undefined in this library. The order of these tests matters.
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
        double typed = value;
        bool given = false;
        if (!number(object, key, typed, given)) return false;
        if (!given) return true;
        // The value held so far goes to the clamp as its last argument, and is overwritten only
        // here, after the type has been accepted.
        value = panelClamp(typed, lo, hi, value);
        if (value != typed) {
            // number() entered this member but has left it on returning, so it is entered again
            // for the warning's place and name.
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
        // The double is first brought within float range, so 1e300 becomes FLT_MAX before the
        // clamp sees it; converting it directly would be undefined.
        value = clamp(narrow(typed), previous);
        // The typed number is tested against the limits, not against the stored float. 0.1 becomes
        // about 0.1000000015 as a float, and a test for a changed value would warn about a number
        // that is in range.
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
        value = clamp(typed, value);
        // Both sides are Vec3, so any rounding on the way into the vector has happened to both,
        // and a difference means the clamp changed something. One warning covers all three
        // components.
        if (value.x != typed.x || value.y != typed.y || value.z != typed.z) {
            Enter e(*this, {key});
            warn(dumpText(vec(typed)) + " is out of range (" + range + "), set to " + dumpText(vec(value)));
        }
        return true;
    }
    // Into float range first: a double beyond it has no float.
    static float narrow(double d) { return static_cast<float>(std::fmax(-FLT_MAX, std::fmin(FLT_MAX, d))); }
    // A file named in the setup: a relative name is taken from the setup file's folder.
    std::string besideSetup(const std::string& name) const
    {
        // An empty name stays empty rather than turning into the folder itself, and a name from
        // the root of the file system is kept as it is.
        if (name.empty() || name[0] == '/') return name;
        const size_t slash = fileName.rfind('/');
        // With fileName "a/b/setup.json", the name "sky.png" becomes "a/b/sky.png". With a plain
        // "setup.json" there is no folder to add.
        return slash == std::string::npos ? name : fileName.substr(0, slash + 1) + name;
    }
    bool fileText(const Json& object, const char* key, std::string& value)
    {
        const auto it = object.find(key);
        if (it == object.end()) return true;
        Enter e(*this, {key});
        if (!it->is_string()) return fail("expected a file name in quotes");
        // A JSON string can hold a NUL, written as an escape, and std::string keeps it, so it can
        // still be found here.
        const std::string name = it->get<std::string>();
        // The file would be opened by the name cut short at the NUL.
        if (name.find('\0') != std::string::npos)
            return fail("the file name " + quoted(name) + " holds a NUL character, which no file name can");
        value = besideSetup(name);
        return true;
    }

    // ---- Values, one function a kind of value (SetupValue) ----------------------------------
    // Each reads object's member key into value, leaves value as it was when the member is
    // missing, and gives false (with the error) when the member holds the wrong type.

    bool readSwitch(const Json& object, const char* key, bool& value, double, double)
    {
        // The unnamed limits are not used. They are there because SETUP_READ_FIELD passes the same
        // five arguments to whichever reader a table row names.
        return boolean(object, key, value);
    }
    bool readColour(const Json& object, const char* key, Vec3& value, double lo, double hi)
    {
        // The range text is a temporary that lives until the whole call has returned, so the
        // pointer stays valid while clampedVector builds its warning.
        return clampedVector(object, key, value, panelClampColour,
                             ("each " + shortText(lo) + " to " + shortText(hi)).c_str());
    }
    bool readNumber(const Json& object, const char* key, double& value, double lo, double hi)
    {
        return ranged(object, key, value, lo, hi);
    }
    bool readExponent(const Json& object, const char* key, float& value, double lo, double hi)
    {
        return rangedFloat(object, key, value, panelClampExponent, lo, hi);
    }
    bool readWhole(const Json& object, const char* key, int& value, double lo, double hi)
    {
        // Looked at before ranged, which would accept a fraction. 3 and 3.0 pass because they
        // equal their floor; 3.5 is an error rather than being rounded.
        const auto n = object.find(key);
        if (n != object.end()) {
            Enter k(*this, {key});
            if (!n->is_number() || n->get<double>() != std::floor(n->get<double>()))
                return fail("expected a whole number");
        }
        double whole = value;
        if (!ranged(object, key, whole, lo, hi)) return false;
        // Converted after the clamp, not before: a double beyond the range of int has no defined
        // conversion.
        value = static_cast<int>(whole);
        return true;
    }
    // An angle: turned into [-pi, pi] as the keys and the mouse keep it.
    bool readAngle(const Json& object, const char* key, double& value, double lo, double hi)
    {
        double angle = value;
        bool given = false;
        if (!number(object, key, angle, given)) return false;
        if (!given) return true;
        const double typed = angle;
        // remainder takes away the nearest whole number of turns: 7 becomes about 0.717 and 4
        // about -2.283. An angle already within the limits is left alone, so it keeps its exact
        // value and brings no warning.
        if (angle > hi || angle < lo) angle = std::remainder(angle, twoPi);
        if (angle != typed) {
            Enter k(*this, {key});
            warn(numberText(typed) + " is out of range (-pi to pi), turned to " + numberText(angle));
        }
        value = angle;
        return true;
    }
    // A phase: its fractional part, as the frames keep it.
    bool readFraction(const Json& object, const char* key, double& value, double, double)
    {
        double phase = value;
        bool given = false;
        if (!number(object, key, phase, given)) return false;
        if (!given) return true;
        const double typed = phase;
        // floor rounds down for negative numbers too, so 2.75 and -0.25 both become 0.75. A value
        // that is not finite has no fractional part and becomes 0.
        phase = std::isfinite(phase) ? phase - std::floor(phase) : 0.0;
        if (phase != typed) {
            Enter k(*this, {key});
            warn(numberText(typed) + " is out of range (0 to below 1), turned to " + numberText(phase));
        }
        value = phase;
        return true;
    }
    bool readFile(const Json& object, const char* key, std::string& value, double, double)
    {
        return fileText(object, key, value);
    }
    // The members given keep the setup's values; materialGiven says which they are.
    bool readModelMaterial(const Json& object, const char* key, SetupModel& model, double, double)
    {
        // Cleared before the search, so a model object without this member ends with no bits set,
        // whatever the record held before.
        model.materialGiven = 0;
        const auto m = object.find(key);
        if (m == object.end()) return true;
        Enter k(*this, {key});
        // Must come before membersGiven: it is what checks that the member is an object.
        if (!material(*m, model.material)) return false;
        model.materialGiven = membersGiven(*m);
        return true;
    }
    bool readModelMaterials(const Json& object, const char* key, SetupModel& model, double, double)
    {
        const auto it = object.find(key);
        if (it == object.end()) return true;
        Enter e(*this, {key});
        if (!isObject(*it)) return false;
        // The member names are the model's own material names, so none of them is unknown here;
        // members inside each material are still checked by material().
        for (auto m = it->begin(); m != it->end(); ++m) {
            Enter k(*this, {m.key()});
            // Members not given keep the model file's own; the start material only fills the record.
            SetupModelMaterial named{m.key(), model.material, 0};
            if (!material(m.value(), named.material)) return false;
            named.given = membersGiven(m.value());
            // Added only when the whole material has been read, and with the bits that tell its
            // given members from the filled-in ones.
            model.materials.push_back(named);
        }
        return true;
    }
    bool readShow(const Json& object, const char* key, DisplayView& view, double, double)
    {
        const auto show = object.find(key);
        if (show == object.end()) return true;
        Enter k(*this, {key});
        // The type is tested first because get<std::string> on another type is an error in the
        // library. A text that readShowText does not accept falls through to the message below.
        if (show->is_string() && readShowText(show->get<std::string>(), view)) return true;
        std::string names;
        // Joins the names as a quoted list with commas. The last Show is left out of the loop, and
        // the "light 1" to "light N" forms are added after it.
        for (int i = 0; i < showCount - 1; i++) names += std::string(i ? ", \"" : "\"") + showName(Show(i)) + "\"";
        return fail("expected " + names + " or \"light 1\" to \"light " + std::to_string(phMaxLights) + "\"" +
                    (show->is_string() ? ", not " + quoted(show->get<std::string>()) : std::string()));
    }
    bool readLightNumber(const Json& object, const char* key, int& light, double lo, double hi)
    {
        // The text counts lights from 1 and the record from 0, so 3 in the file is stored as 2. lo
        // and hi apply to the number as typed. A missing member goes up and down by one and is
        // unchanged.
        int fromOne = light + 1;
        if (!readWhole(object, key, fromOne, lo, hi)) return false;
        light = fromOne - 1;
        return true;
    }
    bool readHalfway(const Json& object, const char* key, int& halfway, double, double)
    {
        // boolean() does not say whether the member was there. Without this test a missing member
        // would store 0 over the current value.
        if (!object.contains(key)) return true;
        bool on = false;
        if (!boolean(object, key, on)) return false;
        halfway = on ? 1 : 0;
        return true;
    }
    bool readSplit(const Json& object, const char* key, DisplaySettings& r, double, double)
    {
        const auto split = object.find(key);
        // null counts as missing here, and r.split keeps its value.
        if (split == object.end() || split->is_null()) return true;
        Enter k(*this, {key});
        if (!isObject(*split)) return false;
        unknownMembers(*split, {SETUP_SPLIT_FIELDS(SETUP_FIELD_NAME, SETUP_DISPLAY_VIEW_FIELDS)});
        // The object's presence is what turns the split on; even an empty {} does, leaving the
        // split's other values as they were.
        r.split = true;
        // The rows read from a variable called object. The parameter of that name makes it the
        // split's object instead of the display around it, and the rows' "return false" leaves
        // this lambda.
        const auto readRows = [&](const Json& object) {
            SETUP_SPLIT_FIELDS(SETUP_READ_FIELD, SETUP_READ_VIEW)
            return true;
        };
        return readRows(*split);
    }

    // A view whole: its "light" first, then the others in the table's order, so that a "show"
    // of "light N" names the light.
    bool displayView(const Json& object, DisplayView& view)
    {
// The same table is run twice, each pass skipping the rows of the other. The test is an ordinary
// if, so every row's reader must compile in both passes even though it runs in one.
#define SETUP_READ_LIGHT(Name, Value, Where, Lo, Hi) \
    if (SetupValue::Value == SetupValue::LightNumber && !read##Value(object, Name, Where, Lo, Hi)) return false;
#define SETUP_READ_OTHERS(Name, Value, Where, Lo, Hi) \
    if (SetupValue::Value != SetupValue::LightNumber && !read##Value(object, Name, Where, Lo, Hi)) return false;
        // With "light" 2 and "show" "light 3", light 3 is kept because "show" is read last. In the
        // other order the 2 would replace it.
        SETUP_DISPLAY_VIEW_FIELDS(SETUP_READ_LIGHT, view)
        SETUP_DISPLAY_VIEW_FIELDS(SETUP_READ_OTHERS, view)
#undef SETUP_READ_LIGHT
#undef SETUP_READ_OTHERS
        return true;
    }

    // A section of the setup, the member name of root: none when it is missing (or null, where
    // nullIsNone); else an object, whose members the table does not know are warned about, then
    // its rows read by readRows.
    template <class ReadRows>
    bool section(const Json& root, const char* name, const std::vector<const char*>& known, bool nullIsNone,
                 ReadRows readRows)
    {
        const auto it = root.find(name);
        // With nullIsNone a null model or display is the same as none; for the other sections null
        // is a wrong type and gives an error.
        if (it == root.end() || (nullIsNone && it->is_null())) return true;
        // Lives until readRows has returned, so messages from the rows carry the section's name in
        // front.
        Enter e(*this, {name});
        if (!isObject(*it)) return false;
        // Runs before the rows, so a section's unknown fields are warned about ahead of its
        // clamped values.
        unknownMembers(*it, known);
        return readRows(*it);
    }

    // ---- The top-level fields, one function each (SETUP_ROOT_FIELDS) ------------------------

    bool readWhat(const Json& root, const char* name, SetupState&)
    {
        const auto what = root.find(name);
        if (what == root.end()) return true;
        Enter e(*this, {name});
        if (!what->is_string()) return fail(std::string("expected the text \"") + setupWhat + "\"");
        if (what->get<std::string>() != setupWhat)
            return fail("not a litscene setup (it says " + quoted(what->get<std::string>()) + ", a setup says \"" +
                        setupWhat + "\")");
        return true;
    }
    bool readFormat(const Json& root, const char* name, SetupState&)
    {
        const auto format = root.find(name);
        if (format == root.end()) return true;
        Enter e(*this, {name});
        // The library counts 1.0 as a fraction, so it is refused like 0 or a text. With
        // setupFormat at 1, the number 2 passes this test and fails the next.
        if (!format->is_number_integer() || format->get<long long>() < 1)
            return fail("expected the format number " + std::to_string(setupFormat));
        if (format->get<long long>() > setupFormat)
            return fail("format " + dumpText(*format) + " is newer than this program reads (" +
                        std::to_string(setupFormat) + ")");
        return true;
    }
    bool readGlobal(const Json& root, const char* name, SetupState& s)
    {
        // The table's rows write to a record called r, so each section must provide that name,
        // here by reference into the setup.
        phGlobalData& r = s.global;
        return section(root, name, {SETUP_GLOBAL_FIELDS(SETUP_FIELD_NAME)}, false, [&](const Json& object) {
            SETUP_GLOBAL_FIELDS(SETUP_READ_FIELD)
            return true;
        });
    }
    bool readLights(const Json& root, const char* name, SetupState& s);
    bool readMaterials(const Json& root, const char* name, SetupState& s);
    bool readView(const Json& root, const char* name, SetupState& r)
    {
        return section(root, name, {SETUP_VIEW_FIELDS(SETUP_FIELD_NAME)}, false, [&](const Json& object) {
            SETUP_VIEW_FIELDS(SETUP_READ_FIELD)
            return true;
        });
    }
    bool readScene(const Json& root, const char* name, SetupState& r)
    {
        return section(root, name, {SETUP_SCENE_FIELDS(SETUP_FIELD_NAME)}, false, [&](const Json& object) {
            SETUP_SCENE_FIELDS(SETUP_READ_FIELD)
            return true;
        });
    }
    bool readAnimation(const Json& root, const char* name, SetupState& r)
    {
        return section(root, name, {SETUP_ANIMATION_FIELDS(SETUP_FIELD_NAME)}, false, [&](const Json& object) {
            SETUP_ANIMATION_FIELDS(SETUP_READ_FIELD)
            return true;
        });
    }
    bool readPictures(const Json& root, const char* name, SetupState& s);
    bool readModel(const Json& root, const char* name, SetupState& s)
    {
        SetupModel& r = s.model;
        return section(root, name, {SETUP_MODEL_FIELDS(SETUP_FIELD_NAME)}, true, [&](const Json& object) {
            SETUP_MODEL_FIELDS(SETUP_READ_FIELD)
            return true;
        });
    }
    bool readDisplay(const Json& root, const char* name, SetupState& s)
    {
        DisplaySettings& r = s.display;
        return section(root, name, {SETUP_DISPLAY_FIELDS(SETUP_FIELD_NAME, SETUP_DISPLAY_VIEW_FIELDS)}, true,
                       [&](const Json& object) {
                           SETUP_DISPLAY_FIELDS(SETUP_READ_FIELD, SETUP_READ_VIEW)
                           return true;
                       });
    }

    bool light(const Json& v, size_t index, StartLight& l);
    bool lightMember(const Json& v, phLightMember m, StartLight& l);
    bool material(const Json& v, phMaterialData& r);
};

bool Reader::readRoot(const Json& root, SetupState& s)
{
    if (!isObject(root)) return false;
    const std::vector<const char*> rootFields = {SETUP_ROOT_FIELDS(SETUP_FIELD_NAME)};
    // Some other program's JSON: refused whole, rather than loaded as the start setup with a
    // warning for each of its fields. The empty object {} is the start setup.
    bool anyKnown = root.empty();
    // One known name is enough to take the object as a setup, and the search stops there; the
    // other names are then left to unknownMembers.
    for (auto it = root.begin(); it != root.end() && !anyKnown; ++it)
        for (const char* k : rootFields) anyKnown = anyKnown || it.key() == k;
    // The fault lies in the object as a whole, so the message is built by hand with the file name
    // alone, where fail would add a line and column.
    if (!anyKnown) {
        error = fileName + ": not a litscene setup: none of its fields is a setup's";
        return false;
    }
    unknownMembers(root, rootFields);
// Each row of the root table names its function through Part, and the rows run in the table's
// order until one fails.
#define SETUP_READ_ROOT(Name, Part) \
    if (!read##Part(root, Name, s)) return false;
    SETUP_ROOT_FIELDS(SETUP_READ_ROOT)
#undef SETUP_READ_ROOT
    s.global.NumLights = static_cast<int>(s.lights.size());
    return true;
}

bool Reader::readLights(const Json& root, const char* name, SetupState& s)
{
    const auto it = root.find(name);
    if (it == root.end()) return true;
    Enter e(*this, {name});
    if (!it->is_array()) return fail("expected a list of lights [ {...}, ... ]");
    // Tested before the list is made, so s.lights never grows past phMaxLights.
    if (it->size() > static_cast<size_t>(phMaxLights))
        return fail(std::to_string(it->size()) + " lights; a setup holds at most " +
                    std::to_string(phMaxLights));
    // Replaces the start lights instead of adding to them: a list of two gives two lights and []
    // gives none, while a missing list keeps the start lights.
    s.lights.assign(it->size(), StartLight{});
    for (size_t i = 0; i < it->size(); i++)
        if (!light((*it)[i], i, s.lights[i])) return false;
    return true;
}

bool Reader::light(const Json& v, size_t index, StartLight& l)
{
    // An index step: its name is empty and field() prints the number, as in "lights[0]".
    Enter e(*this, {"", index, true});
    if (!isObject(v)) return false;
    std::vector<const char*> fields = {setupLightKind, setupLightLabel};
    // Rows without a JSON name are not part of the file, and lightMember skips them in the same
    // way.
    for (const phLightMemberInfo& row : phLightMembers)
        if (row.json) fields.push_back(row.json);
    unknownMembers(v, fields);
    // The start light at this place when it is of that kind, else a new light of the kind.
    const bool startHere = index < static_cast<size_t>(startLightCount);
    // The kind when the text gives none: that of the start light at this place, or a point light
    // past the end of the start lights. It must be settled before the other members, since it
    // decides which values they start from.
    LightKind kind = startHere ? startLights[index].light.kind : LightKind::Point;
    const auto kindMember = v.find(setupLightKind);
    if (kindMember != v.end()) {
        Enter k(*this, {setupLightKind});
        const LightKind kinds[] = {LightKind::Point, LightKind::Directional, LightKind::Spot};
        bool known = false;
        for (LightKind candidate : kinds) {
            // The names must match exactly, and the type is tested before the text is taken.
            // Anything else leaves known false.
            if (kindMember->is_string() && kindMember->get<std::string>() == lightKindName(candidate)) {
                kind = candidate;
                known = true;
            }
        }
        if (!known) return fail("expected \"point\", \"directional\" or \"spot\"");
    }
    l = startHere && startLights[index].light.kind == kind ? startLights[index] : newSceneLight(kind);

    const auto label = v.find(setupLightLabel);
    if (label != v.end()) {
        Enter k(*this, {setupLightLabel});
        if (!label->is_string()) return fail("expected a text in quotes");
        l.light.label = label->get<std::string>();
    }
    // Each member is read over the values chosen above, so those the text leaves out keep that
    // light's own.
    for (int k = 0; k < phLightRecordMemberCount; k++)
        if (!lightMember(v, static_cast<phLightMember>(k), l)) return false;
    phLightData& r = l.values;
    l.light.kind = kind;
    // Set after the members, so the two flags agree with the kind whatever was read: at most one
    // is true, and both are false for a point light.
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
        // Starts from the current state, so when the member is missing the same state is written
        // back.
        bool on = lightSwitch(r, m);
        if (!boolean(v, row.json, on)) return false;
        setLightSwitch(r, m, on);
        return true;
    }
    if (lightMemberShape(m) == LightMemberShape::Vector) {
        Vec3 typed = lightVector(l.light, r, m);
        if (!vector3(v, row.json, typed, given)) return false;
        if (!given) return true;
        // The setter returns what it stored, and comparing that with the typed vector shows
        // whether the limits changed it.
        const Vec3 kept = setLightVector(l.light, r, m, typed);
        if (kept.x != typed.x || kept.y != typed.y || kept.z != typed.z) {
            Enter e(*this, {row.json});
            // An axis has one more rule, because a vector of three zeros has no direction.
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
    // The plain test, changed or not, stays in force for the kinds of value not handled below.
    bool out = kept != typed;
    std::string range = numberText(row.lo) + " to " + numberText(row.hi);
    std::string shown = numberText(kept);
    // Compared as floats, so that 0.1 does not count as changed just by being rounded. Testing the
    // limits alone would not do, since a 0 within them is replaced when it would make all three
    // constants 0.
    if (row.value == phLightValue::Divisor) {
        // The three constants the light is divided by: never all three 0.
        out = static_cast<float>(kept) != narrow(typed);
        range = "0 to " + numberText(static_cast<float>(row.hi)) + ", not all three 0";
    } else if (row.value == phLightValue::Number) {
        // Here the typed number is compared with the limits, so rounding to float brings no
        // warning.
        out = typed < row.lo || typed > row.hi;
    }
    // A cutoff keeps the full text of the double; the other numbers are shown as the float they
    // are held in.
    if (row.value != phLightValue::Cutoff) shown = numberText(floatText(static_cast<float>(kept)));
    if (out) {
        Enter e(*this, {row.json});
        warn(numberText(typed) + " is out of range (" + range + "), set to " + shown);
    }
    return true;
}

// Each object's material, by the object's name.
bool Reader::readMaterials(const Json& root, const char* name, SetupState& s)
{
    const auto it = root.find(name);
    if (it == root.end()) return true;
    Enter e(*this, {name});
    if (!isObject(*it)) return false;
    for (auto m = it->begin(); m != it->end(); ++m) {
        // Stays -1 when no object in the scene has this name, which marks the member as unknown.
        int object = -1;
        for (int i = 0; i < sceneObjectCount; i++)
            if (m.key() == startObjects[i].name) object = i;
        Enter k(*this, {m.key()});
        if (object < 0) {
            warnings.push_back(at(true) + "warning: unknown field " + fieldQuoted() + " ignored");
            continue;
        }
        // Read on top of the object's start material, so naming one member changes that one and
        // leaves the rest.
        if (!material(m.value(), s.materials[object])) return false;
    }
    return true;
}

bool Reader::material(const Json& object, phMaterialData& r)
{
    if (!isObject(object)) return false;
// As in membersGiven, Json in these two macros is the row's member name and hides the type.
#define SETUP_MATERIAL_NAME(Name, Type, Start, Value, Json, ...) Json,
#define SETUP_READ_MATERIAL(Name, Type, Start, Value, Json, Label, Lo, Hi, ...) \
    if (!read##Value(object, Json, r.Name, Lo, Hi)) return false;
    // The known names come from the same table as the reads below, so a row added there is both
    // accepted and read.
    unknownMembers(object, {PH_MATERIAL_MEMBERS(SETUP_MATERIAL_NAME)});
    PH_MATERIAL_MEMBERS(SETUP_READ_MATERIAL)
#undef SETUP_MATERIAL_NAME
#undef SETUP_READ_MATERIAL
    return true;
}

// The textures replaced by a picture, by the name of the object that shows them.
bool Reader::readPictures(const Json& root, const char* name, SetupState& s)
{
    const auto it = root.find(name);
    if (it == root.end()) return true;
    Enter e(*this, {name});
    if (!isObject(*it)) return false;
    for (auto p = it->begin(); p != it->end(); ++p) {
        int slot = -1;
        for (int i = 0; i < textureSlotCount; i++)
            if (p.key() == objectOfSlot(i).name) slot = i;
        if (slot < 0) {
            // Entered only in this branch. fileText enters the name itself, and a guard around
            // both would put it in the path twice.
            Enter k(*this, {p.key()});
            warnings.push_back(at(true) + "warning: unknown field " + fieldQuoted() + " ignored");
            continue;
        }
        if (!fileText(*it, p.key().c_str(), s.pictures[slot])) return false;
    }
    return true;
}

#undef SETUP_READ_FIELD
#undef SETUP_READ_VIEW

}  // namespace

SetupParse parseSetupJson(const std::string& text, const std::string& fileName)
{
    SetupParse result;
    // Measured on the raw text before any tree is built, so a text nested too deep never reaches
    // the parser.
    const size_t deep = jsonTooDeepAt(text);
    if (deep != std::string::npos) {
        result.error = fileName + ":" + jsonLineColumn(text, deep) + ": nested more than " +
                       std::to_string(maxJsonNesting) + " levels deep: not a setup";
        return result;
    }
    Json root;
    // The parser fills root through a reference, so root is declared first. False turns off the
    // base class's own throwing.
    DomParser parser(root, false);
    // The result is not needed, because parser.failed records the same thing along with the
    // details. When an object repeats a name, the tree keeps the last value.
    Json::sax_parse(text, &parser);
    if (parser.failed) {
        // The parser counts the bytes it read; the fault is placed at the start of its token.
        const SetupParseFault fault =
            setupParseFault(parser.errorId, parser.what, parser.lastToken, parser.errorPosition, text);
        result.error = fileName + ":" + jsonLineColumn(text, fault.offset) + ": " + fault.reason;
        return result;
    }
    Reader reader(text, fileName);
    // On failure read has already put the error in result, and ok is still false.
    if (!reader.read(root, result)) return result;
    result.ok = true;
    return result;
}
