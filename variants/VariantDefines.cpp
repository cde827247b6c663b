// The #define texts of the program variants.
#include "variants/VariantDefines.h"

#include <algorithm>

namespace {

const char* truth(bool on) { return on ? "true" : "false"; }

// One switch of lights 0 to count - 1 as a constant array and the name that reads it:
// "const bool phSpotLightList[2] = bool[2](true, false);" and "#define phSpotLight(i) phSpotLightList[i]".
// An array exactly as long as the loop makes Mesa unroll the loop whatever its size; without
// lights the name is plain false. The browser's SwiftShader (through ANGLE) reads such an array
// lane by lane where it folds a bit test of a constant (measured: the frame 1.45-1.8 x the peer
// page's with the arrays, 0.86-0.98 x with the bit tests), so the web build tests bits.
std::string perLight(const char* name, unsigned mask, int count)
{
#ifdef __EMSCRIPTEN__
    (void)count;
    return std::string("#define ") + name + "(i) (((" + std::to_string(mask) + "u >> uint(i)) & 1u) != 0u)\n";
#else
    if (count == 0) return std::string("#define ") + name + "(i) false\n";
    const std::string size = std::to_string(count), list = std::string(name) + "List";
    std::string text = "const bool " + list + "[" + size + "] = bool[" + size + "](";
    for (int i = 0; i < count; ++i) text += std::string(i ? ", " : "") + truth((mask >> i) & 1u);
    return text + ");\n#define " + name + "(i) " + list + "[i]\n";
#endif
}

// The switches the keys flip (1 to 4, E, A, D, S, V), read from the blocks as the general
// program reads them, so that a key never needs another program.
const char* const keySwitches =
    "#define phLightOn(i) Lights[i].IsEnabled\n"
    "#define phEmissiveOn EnableEmissive\n"
    "#define phAmbientOn EnableAmbient\n"
    "#define phDiffuseOn EnableDiffuse\n"
    "#define phSpecularOn EnableSpecular\n"
    "#define phLocalViewer LocalViewer\n";

int lightCount(const phGlobalData& global) { return std::clamp(global.NumLights, 0, phMaxLights); }

}  // namespace

std::string variantDefines(const phGlobalData& global, const phLightData (&lights)[phMaxLights])
{
    const int count = lightCount(global);
    unsigned directional = 0, attenuated = 0, spot = 0;
    for (int i = 0; i < count; ++i) {
        const phLightData& light = lights[i];
        const unsigned bit = 1u << i;
        if (light.IsDirectional) directional |= bit;
        if (light.IsAttenuated && !light.IsDirectional) attenuated |= bit;
        if (light.IsSpotLight) spot |= bit;
    }
    std::string text = "#define phVariant\n";
    text += "#define phNumLights " + std::to_string(count) + "\n";
    text += perLight("phDirectional", directional, count);
    text += perLight("phAttenuated", attenuated, count);
    text += perLight("phSpotLight", spot, count);
    text += std::string("#define phHalfwayVector ") + truth(global.UseHalfwayVector) + "\n";
    return text + keySwitches;
}

namespace {

const char* const arrangementSwitches =
    "#define phDirectional(i) Lights[i].IsDirectional\n"
    "#define phAttenuated(i) Lights[i].IsAttenuated\n"
    "#define phSpotLight(i) Lights[i].IsSpotLight\n"
    "#define phHalfwayVector UseHalfwayVector\n";

}  // namespace

std::string countVariantDefines(const phGlobalData& global)
{
    std::string text = "#define phVariant\n";
    text += "#define phNumLights " + std::to_string(lightCount(global)) + "\n";
    return text + arrangementSwitches + keySwitches;
}

std::string anyCountVariantDefines()
{
    // The loop over all eight, each light tested against NumLights before anything of it is read.
    return "#define phVariant\n#define phNumLights phMaxLights\n" + std::string(arrangementSwitches) +
           "#define phLightOn(i) ((i) < NumLights && Lights[i].IsEnabled)\n"
           "#define phEmissiveOn EnableEmissive\n"
           "#define phAmbientOn EnableAmbient\n"
           "#define phDiffuseOn EnableDiffuse\n"
           "#define phSpecularOn EnableSpecular\n"
           "#define phLocalViewer LocalViewer\n";
}
