// Rebuilding the scene's programs from the shader files while the program runs.
#pragma once

#include <string>

struct ShaderReloadResult {
    bool ok = false;
    std::string messages;  // exactly what the reload wrote to standard error
};

// Reads both shader files again and builds both programs as set-up does, with the same
// messages. Only when every step succeeds do the new programs replace the running ones
// (registered with the lighting buffer, whose contents stay; the uniforms and cached
// locations set as for the old ones, then the programs-replaced step) and the old programs
// are deleted. On any error the running programs stay, untouched, and everything new is
// deleted.
ShaderReloadResult reloadShaderPrograms();

// The result of the latest reload, from F5 or from elsewhere, for a view that shows it
// later (the panel's error pane); before any reload, not ok and no messages.
const ShaderReloadResult& lastShaderReloadResult();

// What the application does for new programs with state it keeps itself (it uploads the
// projection to both programs). Called by every successful reload; none at first.
void setProgramsReplacedStep(void (*step)());
