// checkGlErrors and the GL error texts it prints.
#pragma once

#include <GL/glew.h>

// The text of glErrorNames for one GL error code; "Unknown OpenGL error" outside the table.
const char* glErrorText(GLenum code);

// Reads nextError until it returns GL_NO_ERROR and prints "OpenGL ERROR: <name>.\n" for each
// code read; true if there was one. checkGlErrors is this with glGetError.
bool reportGlErrors(GLenum (*nextError)());

// Prints "OpenGL ERROR: <name>.\n" for every pending GL error; true if there was one.
// While checks are paused it asks nothing and gives false.
bool checkGlErrors();

// The browser's steady frames: glGetError waits for the GPU process there, so the browser
// frame loop pauses the checks of a frame that repeats, call for call, a frame whose checks
// found nothing (app/BrowserFrameLoop.cpp says when that is). A pause holds only until the
// change count (render/ChangeCount.h) moves: the checks after a change within the frame ask.
void setGlErrorChecksPaused(bool paused);
// How many error lines checkGlErrors and reportGlErrors have printed so far.
unsigned long glErrorLinesPrinted();
// Checks running again and the printed-line count back to 0 (registered as "render/GlErrors").
void resetGlErrorsState();
