// Rebuilding the scene's programs from the shader files while the program runs.
#pragma once

#include <string>

struct ShaderReloadResult {
    bool ok = false;
    // Exactly what the reload printed: its diagnostics (standard error) and, when it succeeded,
    // the line that names the files read (standard output).
    std::string messages;
    // The build at start-up rather than a reload: its messages are set-up's diagnostics (it
    // prints no line on success).
    bool atStart = false;
    // 0 for the build at start-up, then 1, 2, ... for each reload in turn.
    int serial = 0;
    // The names the two files were read under (findDataFile), as a later reload reads them.
    std::string lumaKitFile;
    std::string demoFile;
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
// later (the panel's error pane); before any reload, the build at start-up as
// noteStartupShaderBuild recorded it (before set-up: not ok, no messages, no files).
const ShaderReloadResult& lastShaderReloadResult();

// Records set-up's build of the programs as the latest result (atStart, serial 0): whether it
// succeeded as a reload would, and what it printed meanwhile, for the panel to show.
void noteStartupShaderBuild(bool ok, const std::string& messages, const std::string& lumaKitFile,
                            const std::string& demoFile);

// Whether the files are reloaded when they are saved (the desktop's frame loop watches them;
// the panel's switch). On at start.
extern bool reloadShadersOnSave;

// What the application does for new programs with state it keeps itself (it uploads the
// projection to both programs). Called by every successful reload; none at first.
void setProgramsReplacedStep(void (*step)());

// No reload yet, no step and reloading on save, as at start-up (for tests).
void resetShaderReloadState();
