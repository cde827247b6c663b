// One count of the changes that decide which GL calls a frame makes: every edit of the scene's
// records, every input event, every file, program, texture or mesh taken in. The browser's frame
// loop compares it between frames: a frame with nothing changed since a clean one repeats that
// frame's calls and asks glGetError nothing (app/BrowserFrameLoop.cpp).
#pragma once

// The changes so far; it only grows.
unsigned long sceneChangeCount();
// Something changed that the next frame draws differently (or may).
void noteSceneChange();
