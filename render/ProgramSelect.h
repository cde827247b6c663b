// selectProgram, modelviewMatLoc and applyTextureLoc.
#pragma once

#include <GL/glew.h>

// Locations of "modelviewMatrix" and "applyTexture" in the current program.
extern GLint modelviewMatLoc;
extern GLint applyTextureLoc;

// Makes program current and looks up its two per-draw uniform locations.
void selectProgram(GLuint program);
