// The #define text of a program variant.
#include "variants/VariantDefines.h"

#include <algorithm>

namespace {

const char* truth(bool on) { return on ? "true" : "false"; }

// One switch of lights 0 to count - 1 as a constant array and the name that reads it:
// "const bool phLightOnList[2] = bool[2](true, false);" and "#define phLightOn(i) phLightOnList[i]".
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

}  // namespace

std::string variantDefines(const phGlobalData& global, const phLightData (&lights)[phMaxLights])
{
    const int count = std::clamp(global.NumLights, 0, phMaxLights);
    unsigned on = 0, directional = 0, attenuated = 0, spot = 0;
    for (int i = 0; i < count; ++i) {
        const phLightData& light = lights[i];
        if (!light.IsEnabled) continue;
        const unsigned bit = 1u << i;
        on |= bit;
        if (light.IsDirectional) directional |= bit;
        if (light.IsAttenuated && !light.IsDirectional) attenuated |= bit;
        if (light.IsSpotLight) spot |= bit;
    }
    // The loop runs up to the last light that is on.
    int used = 0;
    for (int i = 0; i < count; ++i)
        if (on & (1u << i)) used = i + 1;
    std::string text = "#define phVariant\n";
    text += "#define phNumLights " + std::to_string(used) + "\n";
    text += perLight("phLightOn", on, used);
    text += perLight("phDirectional", directional, used);
    text += perLight("phAttenuated", attenuated, used);
    text += perLight("phSpotLight", spot, used);
    text += std::string("#define phEmissiveOn ") + truth(global.EnableEmissive) + "\n";
    text += std::string("#define phAmbientOn ") + truth(global.EnableAmbient) + "\n";
    text += std::string("#define phDiffuseOn ") + truth(global.EnableDiffuse) + "\n";
    text += std::string("#define phSpecularOn ") + truth(global.EnableSpecular) + "\n";
    text += std::string("#define phLocalViewer ") + truth(global.LocalViewer) + "\n";
    text += std::string("#define phHalfwayVector ") + truth(global.UseHalfwayVector) + "\n";
    return text;
}
