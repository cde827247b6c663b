// selectProgram and the two per-draw uniform locations it fetches.
#include "render/ProgramSelect.h"
#include "resets/ResetRegistry.h"

GLint modelviewMatLoc = -1;
GLint applyTextureLoc = -1;

namespace {

ProgramVariantHook variantHook = nullptr;
GLuint drawProgram = 0;

}  // namespace

void selectProgram(GLuint program)
{
    drawProgram = variantHook ? variantHook(program) : program;
    glUseProgram(drawProgram);
    // Looked up anew at every switch: the two locations differ from program to program.
    modelviewMatLoc = glGetUniformLocation(drawProgram, "modelviewMatrix");
    applyTextureLoc = glGetUniformLocation(drawProgram, "applyTexture");
}

void setProgramVariantHook(ProgramVariantHook hook) { variantHook = hook; }

GLuint selectedDrawProgram() { return drawProgram; }

void resetProgramSelectState()
{
    modelviewMatLoc = applyTextureLoc = -1;
    variantHook = nullptr;
    drawProgram = 0;
}

namespace {
const ResetRegistration registration("render/ProgramSelect", resetProgramSelectState);
}
