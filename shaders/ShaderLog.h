// The info logs of a shader's compile and a program's link, as text.
#pragma once

#include <GL/glew.h>

#include <string>

// The whole log, up to its first zero byte; "" when there is none.
std::string shaderInfoLog(GLuint shader);
std::string programInfoLog(GLuint program);
