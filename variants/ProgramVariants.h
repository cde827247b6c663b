// Program variants: the lighting programs built for the lights as a setup arranges them.
//
// A program registered here has three variants, built from the blocks' texts: one whose
// calcPhongLighting has what no key changes fixed to the switches loaded then (the number of
// lights, each light's kind and attenuation, the halfway vector), one with only the number of
// lights fixed, and one for any number of lights. The first is built at the program's first
// selection and again at the first selection after rebuildProgramVariants (a setup loaded);
// the other two at their first draw after that, which the warm-up makes (so the first frame
// compiles only what it draws). The keys' switches (each light's on/off, the four terms, the
// local viewer) are read from the uniform blocks by all, so a key never needs a new program.
// Each selectProgram draws the first of these that fits the switches loaded now, else the
// registered program itself (the general program, which reads every switch from the blocks).
// Nothing is built for another text between two setups: a panel switch that changes the
// arrangement draws with the number-of-lights variant, one that adds or removes a light with
// the any-number variant. A member drawn takes the uniform values of the member drawn before
// it, so a switch takes effect in the same frame.
#pragma once

#include <GL/glew.h>

#include <vector>

// Registers program, linked from vertexShader and a fragment shader of the named code blocks
// (texts in that order, the first holding the #version line). Its variants are built from the
// blocks' texts as the shader manager holds them now, with the variant's #define text put after
// the first one. Installs the selectProgram and program-deleted hooks. vertexBlock names the
// vertex shader's block, for the per-vertex lighting of the display's views (none: those draw
// per fragment).
//
// While drawnView (display/DisplayView.h) is not the lit picture, selectProgram draws with one
// of the program's view programs instead, which read the view from their uniforms: per
// fragment or per vertex, for the number of lights loaded (as the number-of-lights variant) or,
// after a panel switch that adds or removes a light, for any number. Every view draws with
// them, so choosing one builds nothing. They are built at the warm-up (or at the first view
// chosen before it), and those for a number of lights again after a setup changes it.
void registerProgramVariants(GLuint program, GLuint vertexShader, int count, const char* const blocks[],
                             const char* vertexBlock = nullptr);

// The program to draw with for program: its fitting variant for the current switches, or
// program itself when it is not registered, variants are off, or none fits or built.
GLuint programVariantFor(GLuint program);

// Every registered program builds its variants again at its next selection, for the switches
// loaded then (a variant whose text is unchanged is kept).
void rebuildProgramVariants();

// llvmpipe compiles a program's code at its first draw in each culling state. After variants
// were built, each call draws the scene once (drawScene) with one member of every family (the
// arrangement's variant, the number-of-lights variant, the any-number variant, the general
// program, the four view programs; each built at that draw if it is not yet) in one culling
// state, the current one first, and restores the culling; sixteen calls cover all, so that no
// later key (C included) or panel switch, a view of the display's included, meets a compile.
// Gives false, doing nothing, when all are done.
bool warmUpProgramVariants(void (*drawScene)());

// Which member selectProgram draws: the one that fits (Chosen, the default) or, for
// comparisons and the warm-up, one member of every family (the registered program where it
// has no such variant); a view program draws the lit picture.
enum class VariantMember {
    Chosen, Arrangement, Count, AnyCount, General,
    View, ViewPerVertex,                    // the view programs for the number of lights loaded
    ViewAnyCount, ViewPerVertexAnyCount     // and for any number
};
void forceVariantMember(VariantMember member);

// Every variant built of program, then program itself, for uniforms set outside the draws
// (the projection).
std::vector<GLuint> programAndVariants(GLuint program);

// Drops program's variants (deletes them) and its registration.
void forgetProgramVariants(GLuint program);

// A build or the warm-up is still to come.
bool variantBuildsWaiting();

// On by default; off draws every registered program itself (for comparisons).
void setProgramVariantsEnabled(bool enabled);

// How many variants exist now, over all programs.
int programVariantCount();

// For tests: forgets every registration without deleting GL objects, turns variants on and
// forgets the choice of member and a pending warm-up.
void resetProgramVariantsState();
