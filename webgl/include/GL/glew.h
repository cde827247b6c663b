// The web build's stand-in for GLEW: OpenGL ES 3.0 (WebGL 2) plus the few desktop names the
// shared code uses, which go to the WebGL layer (webgl/WebGlLayer.h).
#pragma once

#include <GLES3/gl3.h>

#include "webgl/WebGlLayer.h"

// Desktop enumerants that ES 3.0 lacks; the WebGL layer understands them.
#define GL_LINE 0x1B01
#define GL_FILL 0x1B02
#define GL_STACK_OVERFLOW 0x0503
#define GL_STACK_UNDERFLOW 0x0504
#define GL_WRITE_ONLY 0x88B9
#define GL_BGR 0x80E0
// WebGL 2 has no geometry shaders: glCreateShader refuses the type with GL_INVALID_ENUM.
#define GL_GEOMETRY_SHADER 0x8DD9

// Emscripten's GLEW emulation (library_glew.js): glewInit succeeds, glewGetString names it.
#define GLEW_OK 0
#define GLEW_VERSION 1
extern "C" GLenum glewInit(void);
extern "C" const GLubyte* glewGetString(GLenum name);

// Where WebGL 2 differs from desktop OpenGL, the shared code reaches the layer instead.
#define glPolygonMode webglPolygonMode
#define glMapBuffer webglMapBuffer
#define glUnmapBuffer webglUnmapBuffer
#define glBufferData webglBufferData
#define glDrawElements webglDrawElements
#define glShaderSource webglShaderSource
#define glGetUniformLocation webglGetUniformLocation
#define glLinkProgram webglLinkProgram
#define glDeleteProgram webglDeleteProgram
#define glGetUniformBlockIndex webglGetUniformBlockIndex
#define glUniformBlockBinding webglUniformBlockBinding
#define glGetActiveUniformBlockiv webglGetActiveUniformBlockiv
#define glGetUniformIndices webglGetUniformIndices
#define glGetActiveUniformsiv webglGetActiveUniformsiv
#define glGetProgramiv webglGetProgramiv
#define glReadPixels webglReadPixels
