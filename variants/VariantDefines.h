// The texts that make calcPhongLighting a program variant.
#pragma once

#include <string>

#include "lighting/phLightingRecords.h"

// The variant for the lights as a setup arranges them: the #define lines that fix what no key
// changes (phNumLights, each light's phDirectional(i), phAttenuated(i) and phSpotLight(i), and
// phHalfwayVector) to the values of global and lights, and read what the keys flip (phLightOn(i),
// the four terms, the local viewer) from the blocks. Switches that cannot matter are written as
// off, so that arrangements which light alike share one text: the kinds of a light beyond
// NumLights, the attenuation of a directional light. The text is also the variant's key.
std::string variantDefines(const phGlobalData& global, const phLightData (&lights)[phMaxLights]);

// The variant for NumLights lights alone: only phNumLights is fixed (which unrolls the loop and
// reads each light at a fixed place), every other switch is read from the blocks.
std::string countVariantDefines(const phGlobalData& global);

// The variant for any number of lights: the loop unrolled over all phMaxLights, each light
// tested against NumLights and its on/off switch; every switch is read from the blocks. Its
// frame pays for eight lights whatever their number, but less than the general program's loop,
// which reads the lights lane by lane.
std::string anyCountVariantDefines();
