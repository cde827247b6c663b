// sendModelviewMatrix: the current object's model-view matrix to the current program.
#include "scene/ModelviewUpload.h"

#include <GL/glew.h>

#include "render/ProgramSelect.h"

void sendModelviewMatrix(const Mat4& modelview)
{
    float values[16];
    modelview.ToFloatArray(values);
    glUniformMatrix4fv(modelviewMatLoc, 1, GL_FALSE, values);
}
