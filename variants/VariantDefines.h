// The text that makes calcPhongLighting a program variant for one state of the switches.
#pragma once

#include <string>

#include "lighting/phLightingRecords.h"

// The #define lines that fix every switch calcPhongLighting reads (phNumLights, phLightOn(i),
// phDirectional(i), phAttenuated(i), phSpotLight(i), the four terms, the local viewer and the
// halfway vector) to the values of global and lights. Switches that cannot matter are
// written as off, so that states which light alike share one text: the kinds of a light
// that is off or beyond NumLights, the attenuation of a directional light. The text is also
// the variant's key.
std::string variantDefines(const phGlobalData& global, const phLightData (&lights)[phMaxLights]);
