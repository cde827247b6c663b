// selectProgram and the two per-draw uniform locations it fetches.
#include "render/ProgramSelect.h"

GLint modelviewMatLoc = -1;
GLint applyTextureLoc = -1;

void selectProgram(GLuint program)
{
    glUseProgram(program);
    // Looked up anew at every switch: the two locations differ from program to program.
    modelviewMatLoc = glGetUniformLocation(program, "modelviewMatrix");
    applyTextureLoc = glGetUniformLocation(program, "applyTexture");
}
