// The WebGL layer: desktop OpenGL calls that WebGL 2 lacks or handles differently, done with
// what it has. The web build's GL/glew.h maps the desktop names onto these.
#pragma once

#include <GLES3/gl3.h>

// Records GL_LINE or GL_FILL; WebGL 2 has no polygon mode. While GL_LINE is set,
// webglDrawElements draws the edges of its triangles as lines.
void webglPolygonMode(GLenum face, GLenum mode);
// glMapBuffer(target, GL_WRITE_ONLY) as a map of the whole buffer for writing (the only kind
// WebGL allows); nullptr for any other access or an empty buffer.
void* webglMapBuffer(GLenum target, GLenum access);
// Unmaps; for the element buffer it keeps a copy of the indices written (for line drawing).
GLboolean webglUnmapBuffer(GLenum target);
// glBufferData; for the element buffer it keeps a copy of the indices (for line drawing).
void webglBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage);
// glDrawElements, or in line mode the edges of those triangles with GL_LINES.
void webglDrawElements(GLenum mode, GLsizei count, GLenum type, const void* offset);
// glShaderSource with "#version 330 core" turned into "#version 300 es" and precisions.
void webglShaderSource(GLuint shader, GLsizei count, const GLchar* const* texts,
                       const GLint* lengths);

// Calls on a program name. WebGL throws (and so stops the program) where desktop OpenGL
// reports GL_INVALID_VALUE for a name that is no program, such as the 0 of a failed link;
// these report that error the desktop way and leave their results as GL leaves them.
// Uniform locations are kept per program and name, so that a frame asks WebGL for none; a
// link or a deletion of the program (through the two calls below) forgets them.
GLint webglGetUniformLocation(GLuint program, const GLchar* name);
void webglLinkProgram(GLuint program);
void webglDeleteProgram(GLuint program);
GLuint webglGetUniformBlockIndex(GLuint program, const GLchar* name);
void webglUniformBlockBinding(GLuint program, GLuint index, GLuint binding);
void webglGetActiveUniformBlockiv(GLuint program, GLuint index, GLenum pname, GLint* params);
void webglGetUniformIndices(GLuint program, GLsizei count, const GLchar* const* names,
                            GLuint* indices);
void webglGetActiveUniformsiv(GLuint program, GLsizei count, const GLuint* indices,
                              GLenum pname, GLint* params);
void webglGetProgramiv(GLuint program, GLenum pname, GLint* params);

// glReadPixels; GL_RGB and GL_BGR with GL_UNSIGNED_BYTE, which WebGL does not read from the
// default framebuffer, are read as RGBA and repacked, rows aligned to GL_PACK_ALIGNMENT.
void webglReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                     GLenum type, void* pixels);

// True while the polygon mode is GL_LINE.
bool webglLineMode();
