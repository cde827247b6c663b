// Program variants: the lighting programs built for the switches as they stand.
//
// A program registered here is drawn, at each selectProgram, with a variant of it whose
// calcPhongLighting has every switch (NumLights, each light's on/off and kind, the four terms,
// the local viewer, the halfway vector) fixed to the values last loaded into the shared uniform
// buffer, so the compiler drops whatever is off. A variant is built at the first selectProgram
// that needs it and kept until its program is deleted; it takes the uniform values of the
// program drawn before it, so a switch takes effect in the same frame with nothing else changed.
#pragma once

#include <GL/glew.h>

#include <vector>

// Registers program, linked from vertexShader and a fragment shader of the named code blocks
// (texts in that order, the first holding the #version line). Its variants are built from the
// blocks' texts as the shader manager holds them now, with the variant's #define text put after
// the first one. Installs the selectProgram and program-deleted hooks.
void registerProgramVariants(GLuint program, GLuint vertexShader, int count, const char* const blocks[]);

// The program to draw with for program: its variant for the current switches, or program
// itself when it is not registered, variants are off, or its variant failed to build.
GLuint programVariantFor(GLuint program);

// Every variant built of program, then program itself, for uniforms set outside the draws
// (the projection).
std::vector<GLuint> programAndVariants(GLuint program);

// Drops program's variants (deletes them) and its registration.
void forgetProgramVariants(GLuint program);

// With a delay, a state's variant is built only once the switches have stood still for that
// many seconds; until then the registered program itself draws the state (the same picture, at
// a higher cost a frame). A key is then drawn in its own frame, without waiting for the
// compile, and a run of keys compiles only the state it ends at; two builds are then at least a
// frame (1/60 s) apart. 0 (the default): built at the first draw. now gives the time in
// seconds (null: a steady clock).
using VariantClock = double (*)();
void setVariantBuildDelay(double seconds, VariantClock now = nullptr);
// With a delay: a registered program drawn since the switches last changed has no variant for
// them yet (it draws itself until the delay has passed and a frame compiled one).
bool variantBuildsWaiting();

// On by default; off draws every registered program itself (for comparisons).
void setProgramVariantsEnabled(bool enabled);

// How many variants exist now, over all programs.
int programVariantCount();

// For tests: forgets every registration without deleting GL objects, turns variants on and the
// build delay off.
void resetProgramVariantsForTests();
