// The #define text of a program variant.
#include "variants/VariantDefines.h"

#include <algorithm>

namespace {

const char* truth(bool on) { return on ? "true" : "false"; }

// "#define name(i) (((mask >> uint(i)) & 1u) != 0u)": light i's bit of mask.
std::string bitTest(const char* name, unsigned mask)
{
    return std::string("#define ") + name + "(i) (((" + std::to_string(mask) + "u >> uint(i)) & 1u) != 0u)\n";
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
    text += bitTest("phLightOn", on);
    text += bitTest("phDirectional", directional);
    text += bitTest("phAttenuated", attenuated);
    text += bitTest("phSpotLight", spot);
    text += std::string("#define phEmissiveOn ") + truth(global.EnableEmissive) + "\n";
    text += std::string("#define phAmbientOn ") + truth(global.EnableAmbient) + "\n";
    text += std::string("#define phDiffuseOn ") + truth(global.EnableDiffuse) + "\n";
    text += std::string("#define phSpecularOn ") + truth(global.EnableSpecular) + "\n";
    text += std::string("#define phLocalViewer ") + truth(global.LocalViewer) + "\n";
    text += std::string("#define phHalfwayVector ") + truth(global.UseHalfwayVector) + "\n";
    return text;
}
