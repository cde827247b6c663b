// Building the scene's two programs from the two shader files.
#pragma once

#include <GL/glew.h>

// What one build of the two programs gave.
struct ScenePrograms {
    GLuint phong = 0;        // image-textured Phong program, 0 when it failed
    GLuint procTexture = 0;  // procedural-texture program, 0 when it failed
    bool filesRead = false;  // both files read without an error
    bool registered = false; // both programs registered with the lighting module
};

// Reads "LumaKit.glsl" and "MyShadersDemo.glsl", compiles the shared vertex shader and the
// two fragment shaders, links both programs and registers each with the lighting module,
// printing every diagnostic on the way. Programs rebuilt while the scene runs register with
// phRegisterRebuiltProgram, which also holds them to the layout of the shared buffer.
ScenePrograms buildScenePrograms(bool rebuilt);
