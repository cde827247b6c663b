// The GL error names and the draining of glGetError into console lines.
#include "render/GlErrors.h"
#include "resets/ResetRegistry.h"

#include "render/Console.h"

namespace {

// Texts for GL_INVALID_ENUM .. GL_INVALID_FRAMEBUFFER_OPERATION, then "Unknown OpenGL error".
const char* const glErrorNames[8] = {
    "GL_INVALID_ENUM",      "GL_INVALID_VALUE",     "GL_INVALID_OPERATION",
    "GL_STACK_OVERFLOW",    "GL_STACK_UNDERFLOW",   "GL_OUT_OF_MEMORY",
    "GL_INVALID_FRAMEBUFFER_OPERATION",             "Unknown OpenGL error",
};

GLenum nextGlError() { return glGetError(); }

bool checksPaused = false;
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

bool checkGlErrors() { return !checksPaused && reportGlErrors(nextGlError); }

void setGlErrorChecksPaused(bool paused) { checksPaused = paused; }

unsigned long glErrorLinesPrinted() { return linesPrinted; }

void resetGlErrorsState()
{
    checksPaused = false;
    linesPrinted = 0;
}

namespace {
const ResetRegistration registration("render/GlErrors", resetGlErrorsState);
}
