#include "app/ProgramSelect.h"

// Placeholder until the application shell lands.
GLint modelviewMatLoc = -1;
GLint applyTextureLoc = -1;
void selectProgram(GLuint) {}
