#include "lighting/LumaKit.h"

// Placeholder until the lighting module lands.
phUboLayout phUbo::layout;

bool phRegisterShaderProgram(GLuint) { return false; }
int phLightRegionOffset(int globalSize, int alignment) { return ((globalSize - 1) / alignment + 1) * alignment; }
