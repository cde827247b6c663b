// Rebuilding the scene's programs from the shader files while the program runs.
#pragma once

#include <string>

struct ShaderReloadResult {
    bool ok = false;
    // Exactly what the reload printed: its diagnostics (standard error) and, when it succeeded,
    // the line that names the files read (standard output).
    std::string messages;
};

// The line printed when a reload succeeds: "Shader programs reloaded from " and the two files
// with their folders (made absolute from the working directory), joined by " and ", then ".".
std::string shaderReloadedMessage(const std::string& lumaKitFile, const std::string& demoFile);

// Reads both shader files again and builds both programs as set-up does, with the same
// messages. Only when every step succeeds do the new programs replace the running ones
// (registered with the lighting buffer, whose contents stay; the uniforms and cached
// locations set as for the old ones, then the programs-replaced step) and the old programs
// are deleted. When the buffer's layout had failed its check at set-up, the new programs lay
// it out again and every global and light record is loaded anew. On any error the running
// programs stay, untouched, and everything new is deleted.
ShaderReloadResult reloadShaderPrograms();

// The result of the latest reload, from F5 or from elsewhere, for a view that shows it
// later (the panel's error pane); before any reload, not ok and no messages.
const ShaderReloadResult& lastShaderReloadResult();

// What the application does for new programs with state it keeps itself (it uploads the
// projection to both programs). Called by every successful reload; none at first.
void setProgramsReplacedStep(void (*step)());

// No reload yet and no step, as at start-up (for tests).
void resetShaderReloadForTests();
