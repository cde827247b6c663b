// STUB: stands in for the shader reload until it is on main; replaced when it is merged.
#pragma once

#include <string>

struct ShaderReloadResult {
    bool ok;
    std::string messages;
};

inline ShaderReloadResult reloadShaderPrograms()
{
    return ShaderReloadResult{false, "Shader reload is not built into this version yet.\n"};
}
