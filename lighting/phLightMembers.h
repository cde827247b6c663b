// The members of one light, as one table: each row gives a member's name in the record and in the
// GLSL struct phLight, its type and start value, its std140 offset in a Lights element, its name
// and limits in a setup file, and its control in the lighting panel. The record (phLightData),
// the buffer names and loader, the setup writer and reader and the panel's light sections are
// all made from these rows; a new member is a new row here and its use in LumaKit.glsl.
#pragma once

// What a member holds, which decides how setups and the panel read, clamp and show it.
enum class phLightValue {
    Switch,   // bool: true or false in a setup, a checkbox in the panel
    Derived,  // bool the scene sets from the light's kind: in no setup, no control
    Colour,   // Vec3, each component in [lo, hi]
    Place,    // Vec3 eye-space position: setups and the panel give the world position
    Axis,     // Vec3 eye-space axis: setups and the panel give the world direction, each
              // component in [lo, hi] and not all 0
    Number,   // float in [lo, hi]
    Divisor,  // float in [lo, hi], one of the three constants the light is divided by
    Cutoff,   // float cosine of the cone's half-angle: setups and the panel give degrees in [lo, hi]
};

// How the panel shows a Number, Divisor or Cutoff member (the others follow from their value).
enum class phLightControl { None, Drag, Slider, LogSlider };

// The light kinds a member applies to: the panel shows its control only for those (a switch
// is greyed out instead, so that the first line of a section keeps its layout).
constexpr int phPointLight = 1, phDirectionalLight = 2, phSpotLight = 4;
constexpr int phAnyLight = phPointLight | phDirectionalLight | phSpotLight;

// X(Name, Type, Start, Std140Offset, Value, Json, Label, Lo, Hi, Kinds, Control, Step, Format,
//   Tip, AltKinds, AltTip)
// In the order of a setup's light: the panel shows the switches on one line, then the members a
// point light has, then those of the direction and the cone. Tip is the panel's tooltip; AltTip
// replaces it for the kinds in AltKinds. Step is a drag field's speed, Format its number format.
#define PH_LIGHT_MEMBERS(X)                                                                           \
    X(IsEnabled, bool, (false), 0, Switch, "on", "on", 0, 1, phAnyLight, None, 0, nullptr,            \
      "Whether the light shines at all.", 0, nullptr)                                                 \
    X(IsAttenuated, bool, (false), 4, Switch, "attenuated", "attenuated", 0, 1,                       \
      phPointLight | phSpotLight, None, 0, nullptr,                                                   \
      "When ticked the light is divided by c + l·d + q·d², d the distance from the light to the "     \
      "point (the three constants below). A directional light is never attenuated.",                  \
      0, nullptr)                                                                                     \
    X(Position, Vec3, (0.0, 0.0, 0.0), 16, Place, "position", "position", -50, 50,                    \
      phPointLight | phSpotLight, None, 0.05f, nullptr,                                               \
      "Where the light is, in world units: the floor is 10 x 10 at y = 0 about the origin, the "      \
      "wall at z = -5. l, the unit vector from a point towards the light, and the distance d "        \
      "come from it.",                                                                                \
      0, nullptr)                                                                                     \
    X(SpotDirection, Vec3, (0.0, 0.0, -1.0), 80, Axis, "direction", "direction", -1, 1,               \
      phDirectionalLight | phSpotLight, None, 0.01f, nullptr,                                         \
      "The cone's axis, the way the light goes, in world space; its length does not matter.",         \
      phDirectionalLight,                                                                             \
      "The way the light goes, in world space (y < 0: down); its length does not matter. "            \
      "l is the opposite unit vector, the same at every point.")                                      \
    X(AmbientColor, Vec3, (0.0, 0.0, 0.0), 32, Colour, "ambient", "ambient", 0, 1, phAnyLight, None,  \
      0, nullptr,                                                                                     \
      "Adds light ambient x material ambient to every point, whatever its direction "                 \
      "(times the attenuation and the spot factor).",                                                 \
      0, nullptr)                                                                                     \
    X(DiffuseColor, Vec3, (0.0, 0.0, 0.0), 48, Colour, "diffuse", "diffuse", 0, 1, phAnyLight, None,  \
      0, nullptr,                                                                                     \
      "Adds max(n·l, 0) x light diffuse x material diffuse: brightest where the surface "             \
      "faces the light. Also the colour of its guide lines.",                                         \
      phPointLight,                                                                                   \
      "Adds max(n·l, 0) x light diffuse x material diffuse: brightest where the surface "             \
      "faces the light. Also the colour of the light's ball.")                                        \
    X(SpecularColor, Vec3, (0.0, 0.0, 0.0), 64, Colour, "specular", "specular", 0, 1, phAnyLight,     \
      None, 0, nullptr,                                                                               \
      "Adds (r·v)^s x light specular x material specular, (n·h)^s with the halfway vector: "          \
      "the highlight.",                                                                               \
      0, nullptr)                                                                                     \
    X(ConstantAttenuation, float, (1.0f), 100, Divisor, "constantAttenuation", "constant", 0.001,     \
      100, phPointLight | phSpotLight, Drag, 0.01f, "%.3f",                                           \
      "c: the light is divided by c + l·d + q·d², d the distance (when attenuated).", 0, nullptr)     \
    X(LinearAttenuation, float, (0.0f), 104, Divisor, "linearAttenuation", "linear", 0, 100,          \
      phPointLight | phSpotLight, Drag, 0.005f, "%.3f",                                               \
      "l: the light is divided by c + l·d + q·d², d the distance (when attenuated).", 0, nullptr)     \
    X(QuadraticAttenuation, float, (0.0f), 108, Divisor, "quadraticAttenuation", "quadratic", 0,      \
      100, phPointLight | phSpotLight, Drag, 0.001f, "%.4f",                                          \
      "q: the light is divided by c + l·d + q·d², d the distance (when attenuated); q alone "         \
      "gives the inverse-square fall-off of a real lamp.",                                            \
      0, nullptr)                                                                                     \
    X(SpotCosCutoff, float, (0.0f), 92, Cutoff, "cutoffDegrees", "cut-off (deg)", 0, 90, phSpotLight, \
      Slider, 0, "%.2f",                                                                              \
      "Half-angle of the cone: no light where the angle between the axis and the ray from the "       \
      "light to the point is larger, that is where its cosine is below cos(cut-off).",                \
      0, nullptr)                                                                                     \
    X(SpotExponent, float, (0.0f), 96, Number, "spotExponent", "exponent", 0, 1000, phSpotLight,      \
      LogSlider, 0, "%.2f",                                                                           \
      "Inside the cone the light is multiplied by cos(angle)^exponent, the angle from the axis: "     \
      "the larger, the brighter the middle against the edge.",                                        \
      0, nullptr)                                                                                     \
    X(IsSpotLight, bool, (false), 8, Derived, nullptr, nullptr, 0, 1, 0, None, 0, nullptr, nullptr,   \
      0, nullptr)                                                                                     \
    X(IsDirectional, bool, (false), 12, Derived, nullptr, nullptr, 0, 1, 0, None, 0, nullptr,         \
      nullptr, 0, nullptr)

// Indexes phUboLayout::lightOffsets, the buffer names and phLightMembers: the members of
// Lights[0] in the order of the table, then Lights[1].IsEnabled, whose offset gives the stride
// of the array.
enum phLightMember : int {
#define PH_LIGHT_ENUM(Name, ...) phLight##Name,
    PH_LIGHT_MEMBERS(PH_LIGHT_ENUM)
#undef PH_LIGHT_ENUM
    phLightNextIsEnabled,
    phLightMemberCount
};
// The members of the record, without the stride's entry.
constexpr int phLightRecordMemberCount = phLightNextIsEnabled;

// One row of the table, for the code that goes through the members one by one.
struct phLightMemberInfo {
    const char* name;  // in phLightData and in the GLSL struct phLight
    int std140Offset;  // in a Lights element, as std140 lays the struct out
    phLightValue value;
    const char* json;   // the member's name in a setup's light; nullptr: not in setups
    const char* label;  // of its control in the panel; nullptr: no control
    double lo, hi;
    int kinds;
    phLightControl control;
    float step;
    const char* format;
    const char* tip;
    int altKinds;
    const char* altTip;
};

constexpr phLightMemberInfo phLightMembers[phLightRecordMemberCount] = {
#define PH_LIGHT_INFO(Name, Type, Start, Offset, Value, Json, Label, Lo, Hi, Kinds, Control, Step, Format, \
                      Tip, AltKinds, AltTip)                                                                  \
    {#Name, Offset, phLightValue::Value, Json, Label, Lo, Hi, Kinds, phLightControl::Control, Step, Format,   \
     Tip, AltKinds, AltTip},
    PH_LIGHT_MEMBERS(PH_LIGHT_INFO)
#undef PH_LIGHT_INFO
};

// Bytes a member takes in the buffer: a vec3 or one 4-byte word.
constexpr int phLightMemberBytes(phLightValue v)
{
    return v == phLightValue::Colour || v == phLightValue::Place || v == phLightValue::Axis ? 12 : 4;
}

// The size of one Lights element under std140: the end of its last member rounded up to a vec4.
constexpr int phLightStd140Stride()
{
    int end = 0;
    for (const phLightMemberInfo& m : phLightMembers) {
        const int memberEnd = m.std140Offset + phLightMemberBytes(m.value);
        if (memberEnd > end) end = memberEnd;
    }
    return (end + 15) / 16 * 16;
}
