// Small test programs with the lighting module's uniform blocks.
#pragma once

#include <GL/glew.h>

#include <string>
#include <vector>

// The uniform blocks of a small test program. The default is the layout the lighting
// module expects: both std140 blocks, all members, Lights with 8 elements and nothing else.
struct BlockShape {
    bool hasGlobal = true;
    bool hasLights = true;
    int lightCount = 8;
    bool extraLightMember = false;  // a vec4 "Extra" after the array in phLightArray
    std::vector<std::string> droppedMembers;  // phGlobal or phLight members left out
};

// Compiles and links a GLSL 3.30 core program whose fragment shader uses every declared
// block member, so that the driver keeps them all. It also has the uniforms "applyTexture"
// and "probe". With probe 0 and the full shape it draws the colour
// (GlobalAmbientColor.r, Lights[2].DiffuseColor.g, Lights[2].IsEnabled, EnableSpecular).
// The vertex shader covers the viewport with one triangle (3 vertices, no attributes).
// Returns 0, with the driver's log as a test failure, when the program does not build.
GLuint buildTestProgram(const BlockShape& shape = {});
