// The desktop GLSL version line rewritten for GLSL ES 3.00 (WebGL 2).
#pragma once

#include <string>

// The GLSL ES header that replaces "#version 330 core": the version line, then default
// precisions for floats, integers and the sampler types the shaders use.
extern const char* const glslEsVersionLine;
extern const char* const glslEsPrecisions;

// source with its first line "#version 330 core" (leading blanks and a trailing carriage
// return allowed) replaced by "#version 300 es" and the default precisions. The precisions
// go at the start of the next line, so that every later line keeps its number in the
// compiler's messages; when that line is a preprocessor directive (which must start its
// line) they get a line of their own. Text without that version line comes back unchanged.
std::string toGlslEs(const std::string& source);
