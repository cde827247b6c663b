#include "lighting/phLightingRecords.h"

// Placeholder until the lighting module lands.
void phGlobalData::LoadIntoUbo() const {}
void phLightData::LoadIntoUbo(int) const {}
void phMaterialData::LoadIntoAttribs() const {}
