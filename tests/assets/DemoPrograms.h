// The demo's two programs, built from the shipped shader files.
#pragma once

#include <GL/glew.h>

#include <string>

// The two programs of the demo, built once per process from "LumaKit.glsl" and
// "MyShadersDemo.glsl" in the working directory exactly as the scene set-up builds them.
struct DemoPrograms {
    GLuint vertexShader = 0;
    GLuint phongFragment = 0;       // fragmentShader_PhongPhong, calcPhongLighting, applyTextureMap
    GLuint procFragment = 0;        // fragmentShader_PhongPhong, calcPhongLighting, MyProcTextureDemo
    GLuint phongProgram = 0;
    GLuint procTextureProgram = 0;
    bool loadedLumaKit = false;
    bool loadedDemo = false;
    bool registeredPhong = false;
    bool registeredProc = false;
    std::string diagnostics;        // everything the build wrote to standard error
};

// Needs a current GL context (acquireGlContext).
const DemoPrograms& demoPrograms();
