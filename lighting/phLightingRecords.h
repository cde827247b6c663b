// The lighting records phGlobalData, phLightData and phMaterialData.
#pragma once

#include "math/Vec3.h"

#include "lighting/LumaKit.h"
#include "lighting/phLightMembers.h"
#include "lighting/phMaterialMembers.h"

// Settings that apply to the whole scene; loaded into the phGlobal block.
struct phGlobalData {
    Vec3 GlobalAmbientColor{0.0, 0.0, 0.0};
    int NumLights = 0;
    bool LocalViewer = false;
    bool EnableEmissive = true;
    bool EnableDiffuse = true;
    bool EnableAmbient = true;
    bool EnableSpecular = true;
    bool UseHalfwayVector = false;

    void LoadIntoUbo() const;
};

// One light; loaded into one element of the Lights array of the phLightArray block.
struct phLightData {
#define PH_LIGHT_FIELD(Name, Type, Start, ...) Type Name = Type Start;
    PH_LIGHT_MEMBERS(PH_LIGHT_FIELD)
#undef PH_LIGHT_FIELD

    void LoadIntoUbo(int lightIndex) const;
};

// Member m of a record when it is of type T (bool, float or Vec3), else nullptr: for the code
// that goes through the members by the table.
template <class T> T* phLightField(phLightData& light, phLightMember m);
template <class T> const T* phLightField(const phLightData& light, phLightMember m)
{
    return phLightField<T>(const_cast<phLightData&>(light), m);
}

// The surface material of the next draws; sent as generic vertex attributes 3 to 8.
struct phMaterialData {
#define PH_MATERIAL_FIELD(Name, Type, Start, ...) Type Name = Type Start;
    PH_MATERIAL_MEMBERS(PH_MATERIAL_FIELD)
#undef PH_MATERIAL_FIELD

    // The current values of vertex attributes 3 to 8, and the "phMaterial" block
    // (phMaterialBlock.h) that the fragment stage reads.
    void LoadIntoAttribs() const;
};

// The records as the last loads put them into the shared buffer: what the program variants
// (variants/) are built for. An element never loaded reads as a default, disabled light.
// serial grows with every load, so that a reader can tell whether anything changed.
struct phLoadedRecords {
    phGlobalData global;
    phLightData lights[phMaxLights];
    unsigned long serial = 0;
};
const phLoadedRecords& phLastLoaded();
// Forgets every load; the serial still counts on, so a reset reads as a change (registered as
// "lighting/phLightingRecords").
void resetLoadedRecordsState();
