// The display's views, their names and the lines of the programs that draw them.
#include "display/DisplayView.h"

#include <cstdlib>

#include "lighting/phLightingRecords.h"
#include "resets/ResetRegistry.h"

// Keeps the display's shared state and turns views into text and shader lines, and text back into
// views. One table ties each Show to its names, so the text showText writes is what readShowText
// accepts. The reset puts both the settings and the view being drawn back to their defaults.
DisplaySettings displaySettings;
DisplayView drawnView;

void resetDisplayState()
{
    displaySettings = DisplaySettings{};
    drawnView = DisplayView{};
}

namespace {
const ResetRegistration registration("display/DisplayView", resetDisplayState);
}

namespace {

struct ShowEntry {
    Show show;
    const char* name;       // in setups
    const char* label;      // in the panel
};

// Rows must follow the enum's order, because entry() indexes by value: Show::Spot is 7 and finds
// row 7.
const ShowEntry shows[showCount] = {
    {Show::Lit, "lit", "Lit picture"},
    {Show::Normals, "normals", "Normals (n + 1) / 2"},
    {Show::Emissive, "emissive", "Emissive term"},
    {Show::Ambient, "ambient", "Ambient term"},
    {Show::Diffuse, "diffuse", "Diffuse term"},
    {Show::Specular, "specular", "Specular term"},
    {Show::Attenuation, "attenuation", "Attenuation of a light"},
    {Show::Spot, "spot", "Spot factor of a light"},
    {Show::Light, "light", "One light alone"},
};

const ShowEntry& entry(Show show) { return shows[static_cast<int>(show)]; }

}  // namespace

bool operator==(const DisplayView& a, const DisplayView& b)
{
    return a.show == b.show && a.light == b.light && a.perVertex == b.perVertex && a.halfway == b.halfway;
}

bool operator==(const DisplaySettings& a, const DisplaySettings& b)
{
    return a.main == b.main && a.split == b.split && a.at == b.at && a.right == b.right;
}

// A halfway of 0 or 1 counts as a different picture, even where the global switch agrees; light is
// ignored.
bool isLitPicture(const DisplayView& view) { return view.show == Show::Lit && !view.perVertex && view.halfway < 0; }

const char* showName(Show show) { return entry(show).name; }
const char* showLabel(Show show) { return entry(show).label; }

std::string showText(const DisplayView& view)
{
    if (view.show == Show::Light) return "light " + std::to_string(view.light + 1);
    return showName(view.show);
}

bool readShowText(const std::string& text, DisplayView& view)
{
    for (const ShowEntry& e : shows) {
        // A bare "light" is refused, since that view needs its number. Other names leave
        // view.light as it was.
        if (e.show != Show::Light && text == e.name) {
            view.show = e.show;
            return true;
        }
    }
    // "light N", N from 1 to phMaxLights, written without sign or leading zero.
    const std::string prefix = "light ";
    // Exactly one character may follow the prefix, so "light 10" and "light 02" fail, with view
    // untouched.
    if (text.size() != prefix.size() + 1 || text.compare(0, prefix.size(), prefix) != 0) return false;
    // For "light 3" number is 3 and view.light becomes 2. One digit is enough only while
    // phMaxLights is at most 9.
    const int number = text.back() - '0';
    if (number < 1 || number > phMaxLights) return false;
    view.show = Show::Light;
    view.light = number - 1;
    return true;
}

std::string displayViewDefines(bool perVertex)
{
    std::string text =
        "uniform int phViewShow;\n"
        "uniform int phViewLight;\n"
        "#define phShow phViewShow\n"
        "#define phShowLight phViewLight\n";
    // The two kinds of text differ only in this line, so both take the same uniforms.
    if (perVertex) text += "#define phPerVertex\n";
    return text;
}
