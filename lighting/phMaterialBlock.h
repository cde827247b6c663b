// The material of the next draws in a uniform block of its own, "phMaterial", beside the current
// vertex attribute values 3 to 8 that carry the same record: the fragment stage reads it there,
// so the vertex stage passes no material to it. The block, std140:
//   vec3 MaterialEmissive; vec3 MaterialAmbient; vec3 MaterialDiffuse; vec3 MaterialSpecular;
//   float MaterialSpecExponent; float MaterialFlag;
// at offsets 0, 16, 32, 48, 60 and 64, on binding point 2. A program without the block is
// unaffected.
#pragma once

#include <GL/glew.h>

constexpr GLuint phMaterialBinding = 2;
// The block's bytes: the last float at 64, rounded up to a vec4.
constexpr int phMaterialBlockSize = 80;

// Writes the block's bytes (laid out as above: phMaterialData::LoadIntoAttribs makes them) into
// its buffer, made and bound at the first call.
void phLoadMaterialBlock(const unsigned char (&image)[phMaterialBlockSize]);
// Binds program's "phMaterial" block, if it has one, to phMaterialBinding.
void phBindMaterialBlock(GLuint program);
// Deletes the buffer (its context must be current); the next load makes another.
void phReleaseMaterialBlock();
// Forgets the buffer's name without a GL call (registered as "lighting/phMaterialBlock").
void resetMaterialBlockState();
