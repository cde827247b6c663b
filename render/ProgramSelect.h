// selectProgram, modelviewMatLoc and applyTextureLoc.
#pragma once

#include <GL/glew.h>

// Locations of "modelviewMatrix" and "applyTexture" in the current program.
extern GLint modelviewMatLoc;
extern GLint applyTextureLoc;

// Makes program current and looks up its two per-draw uniform locations. With a program
// variant hook set, the program made current is the one the hook gives for program.
void selectProgram(GLuint program);

// The hook that picks the program actually drawn with for a program selected (the lighting
// variants install one); null: program itself.
using ProgramVariantHook = GLuint (*)(GLuint program);
void setProgramVariantHook(ProgramVariantHook hook);
// The program the last selectProgram made current.
GLuint selectedDrawProgram();
// No program selected, no locations, no variant hook (registered as "render/ProgramSelect").
void resetProgramSelectState();
