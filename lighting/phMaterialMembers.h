// The members of a material, as one table: each row gives a member's name in the record
// (phMaterialData), its type and start value, what it holds, its name and limits in a setup
// file, and its control in the lighting panel (label, number format and tooltip). The record,
// the setup writer and reader and the panel's material controls are all made from these rows.
// The vertex attributes that carry a material (3 to 8) are laid out by hand in LoadIntoAttribs.
#pragma once

// What a member holds, which decides how setups and the panel read, clamp and show it.
enum class phMaterialValue {
    Colour,    // Vec3, each component in [lo, hi]: a colour edit in the panel
    Exponent,  // float in [lo, hi]: a logarithmic slider in the panel
    Switch,    // bool: a checkbox in the panel
};

// X(Name, Type, Start, Value, Json, Label, Lo, Hi, Format, Tip), in the order of the record, a
// setup's material and the panel.
#define PH_MATERIAL_MEMBERS(X)                                                                              \
    X(EmissiveColor, Vec3, (0.0, 0.0, 0.0), Colour, "emissive", "emissive", 0, 1, nullptr,                   \
      "Added as it is, lit or not: the object glows in it.")                                                \
    X(AmbientColor, Vec3, (0.0, 0.0, 0.0), Colour, "ambient", "ambient", 0, 1, nullptr,                      \
      "Multiplies the global ambient and each light's ambient colour.")                                     \
    X(DiffuseColor, Vec3, (0.0, 0.0, 0.0), Colour, "diffuse", "diffuse", 0, 1, nullptr,                      \
      "Multiplies max(n·l, 0) x light diffuse: the matte colour.")                                          \
    X(SpecularColor, Vec3, (0.0, 0.0, 0.0), Colour, "specular", "specular", 0, 1, nullptr,                   \
      "Multiplies (r·v)^s x light specular: the colour of the highlights.")                                 \
    X(SpecularExponent, float, (0.0f), Exponent, "shininess", "shininess", 0.0, 1000.0, "%.1f",              \
      "The exponent s in (r·v)^s, or (n·h)^s: the larger, the smaller and sharper the highlight.")          \
    X(MaterialFlag, bool, (false), Switch, "materialFlag", "two-sided lighting", 0, 1, nullptr,              \
      "Where the back of a surface is seen, its normal n is turned round before the lighting, so "          \
      "that the back is lit by the lights on its own side; without it the back shows the front's "          \
      "light. Back faces show with culling off (key C).")

// The members by number, in the order of the table.
enum phMaterialMember : int {
#define PH_MATERIAL_ENUM(Name, ...) phMaterial##Name,
    PH_MATERIAL_MEMBERS(PH_MATERIAL_ENUM)
#undef PH_MATERIAL_ENUM
    phMaterialMemberCount
};

// One row of the table, for the code that goes through the members one by one.
struct phMaterialMemberInfo {
    const char* name;  // in phMaterialData
    phMaterialValue value;
    const char* json;   // the member's name in a setup's material
    const char* label;  // of its control in the panel
    double lo, hi;
    const char* format;  // an Exponent's number format in the panel
    const char* tip;
};

constexpr phMaterialMemberInfo phMaterialMembers[phMaterialMemberCount] = {
#define PH_MATERIAL_INFO(Name, Type, Start, Value, Json, Label, Lo, Hi, Format, Tip) \
    {#Name, phMaterialValue::Value, Json, Label, Lo, Hi, Format, Tip},
    PH_MATERIAL_MEMBERS(PH_MATERIAL_INFO)
#undef PH_MATERIAL_INFO
};
