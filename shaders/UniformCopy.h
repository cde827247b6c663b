// The uniforms of a program's default block, and copying their values to another program
// that has them at the same locations.
#pragma once

#include <GL/glew.h>

#include <string>
#include <vector>

// One uniform of the default block (an array gives one per element).
struct UniformSlot {
    std::string name;
    GLenum type = 0;
    GLint location = -1;
};

// Every uniform of program outside a uniform block, by name, type and location.
std::vector<UniformSlot> defaultBlockUniforms(GLuint program);

// Gives to the values that from has, uniform by uniform, and leaves to current. All values are
// read while from is current and written while to is: the web build resolves a location
// against the current program. A program whose uniforms sit elsewhere than the slots say
// gives its own locations, one a slot (-1 where it lacks the uniform).
void copyUniforms(const std::vector<UniformSlot>& slots, GLuint from, GLuint to,
                  const std::vector<GLint>* fromLocations = nullptr,
                  const std::vector<GLint>* toLocations = nullptr);
