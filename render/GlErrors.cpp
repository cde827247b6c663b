// The GL error names and the draining of glGetError into console lines.
#include "render/GlErrors.h"
#include "resets/ResetRegistry.h"

#include "render/ChangeCount.h"
#include "render/Console.h"

namespace {

// Texts for GL_INVALID_ENUM .. GL_INVALID_FRAMEBUFFER_OPERATION, then "Unknown OpenGL error".
const char* const glErrorNames[8] = {
    "GL_INVALID_ENUM",      "GL_INVALID_VALUE",     "GL_INVALID_OPERATION",
    "GL_STACK_OVERFLOW",    "GL_STACK_UNDERFLOW",   "GL_OUT_OF_MEMORY",
    "GL_INVALID_FRAMEBUFFER_OPERATION",             "Unknown OpenGL error",
};

GLenum nextGlError() { return glGetError(); }

// Paused while the change count still holds the value it had when the pause began: a change
// within the frame (a model slice, the panel redrawn) lets that frame's later checks ask again.
bool checksPaused = false;
unsigned long pausedAt = 0;
unsigned long linesPrinted = 0;

}  // namespace

const char* glErrorText(GLenum code)
{
    // The seven named codes are consecutive, from GL_INVALID_ENUM (0x0500) on.
    if (code >= GL_INVALID_ENUM && code <= GL_INVALID_FRAMEBUFFER_OPERATION) {
        return glErrorNames[code - GL_INVALID_ENUM];
    }
    return glErrorNames[7];
}

bool reportGlErrors(GLenum (*nextError)())
{
    bool any = false;
    for (GLenum code = nextError(); code != GL_NO_ERROR; code = nextError()) {
        consolePrint("OpenGL ERROR: %s.\n", glErrorText(code));
        ++linesPrinted;
        any = true;
    }
    return any;
}

bool checkGlErrors()
{
    if (checksPaused && sceneChangeCount() == pausedAt) return false;
    return reportGlErrors(nextGlError);
}

void setGlErrorChecksPaused(bool paused)
{
    checksPaused = paused;
    pausedAt = sceneChangeCount();
}

unsigned long glErrorLinesPrinted() { return linesPrinted; }

void resetGlErrorsState()
{
    checksPaused = false;
    linesPrinted = 0;
}

namespace {
const ResetRegistration registration("render/GlErrors", resetGlErrorsState);
}
