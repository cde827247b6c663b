// How a setup's values are spelled in JSON.
#include "setup/SetupJsonValues.h"

#include <cstdio>
#include <cstdlib>

#include "data/PrintableText.h"
#include "scene/Textures.h"

// Turns setup values into JSON values or message text, and finds the object that shows a texture
// slot; the functions keep no state, and number text for messages goes through the same dump as
// the file.
double floatText(float f)
{
    char text[32];
    // Nine significant digits identify any finite float; 16777216 fails at six and seven and
    // returns at eight.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(f));
        const double d = std::strtod(text, nullptr);
        if (static_cast<float>(d) == f) return d;
    }
    // Only NaN gets here, as it never equals itself.
    return f;
}

Json vec(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }

std::string dumpText(const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string numberText(double d) { return dumpText(Json(d)); }

std::string shortText(double d)
{
    char text[32];
    // Keeps six significant digits, so 1234567 gives 1.23457e+06.
    std::snprintf(text, sizeof text, "%g", d);
    return text;
}

std::string quoted(const std::string& text) { return "\"" + printableText(text) + "\""; }

const SceneObject& objectOfSlot(int slot)
{
    // The first row wins when several share a slot.
    for (int i = 0; i < sceneObjectCount; i++)
        if (startObjects[i].texture == slot) return startObjects[i];
    return noModelObject;
}
