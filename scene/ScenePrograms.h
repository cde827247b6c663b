// The scene's two programs, and building them from the two shader files.
#pragma once

#include <GL/glew.h>

#include <string>

// The programs in use: Phong lighting with an image texture, and with a procedural one (a
// shader reload replaces them).
extern GLuint phongProgram;
extern GLuint procTextureProgram;
extern GLint currentTimeLoc;  // "currentTime" in procTextureProgram

// What one build of the two programs gave.
struct ScenePrograms {
    GLuint phong = 0;        // image-textured Phong program, 0 when it failed
    GLuint procTexture = 0;  // procedural-texture program, 0 when it failed
    bool filesRead = false;  // both files read without an error
    bool registered = false; // both programs registered with the lighting module
    // Rebuilt only: the shared buffer's layout failed its check at set-up, and these programs
    // agree on one that passes: the buffer is to be laid out again from them when they take over.
    bool mendsLayout = false;
    std::string lumaKitFile;  // the names the two files were read under (findDataFile)
    std::string demoFile;
};

// Every step succeeded: both files read, both programs built and registered.
bool sceneProgramsComplete(const ScenePrograms& built);

// Reads "LumaKit.glsl" and "MyShadersDemo.glsl", compiles the shared vertex shader and the
// two fragment shaders, links both programs and registers each with the lighting module,
// printing every diagnostic on the way. Programs rebuilt while the scene runs register with
// phRegisterRebuiltProgram, which also holds them to the layout of the shared buffer; one
// that did not build is not registered (its compiler or linker has said why). When that
// layout failed its check at set-up, the two rebuilt programs must agree with each other.
ScenePrograms buildScenePrograms(bool rebuilt);
