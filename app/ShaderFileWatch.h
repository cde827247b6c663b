// Reloading the shader files when they are saved, on the desktop.
#pragma once

// Seconds between two looks at the files: a save is read within two of them.
constexpr double shaderPollInterval = 0.25;

// Called by the frame loop with the time now (seconds): every shaderPollInterval, while
// reloadShadersOnSave is on, one stat of each of the two files the latest build read. A save
// (a new file renamed over the old one, a write in place, a file deleted and written again)
// is reloaded as F5 reloads it, once both files have stayed as they are for one interval; a
// reload by F5 meanwhile takes its place. Turned off, it does nothing, and turned on again
// it starts from the files as they are then.
void pollShaderFiles(double now);

// Forgets what it has seen, as at start (for tests).
void resetShaderFileWatchState();
