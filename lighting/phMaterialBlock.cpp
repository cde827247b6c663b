// The "phMaterial" uniform block: one small buffer, rewritten at every material load.
#include "lighting/phMaterialBlock.h"
#include "resets/ResetRegistry.h"

#include <cstring>

#include "lighting/phLightingRecords.h"

namespace {

GLuint buffer = 0;
constexpr int blockSize = 80;   // std140: the last float at 64, rounded up to a vec4

void putVec3(unsigned char* image, int offset, const Vec3& v)
{
    const float f[3] = {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
    std::memcpy(image + offset, f, sizeof f);
}

}  // namespace

void phLoadMaterialBlock(const phMaterialData& material)
{
    unsigned char image[blockSize] = {};
    putVec3(image, 0, material.EmissiveColor);
    putVec3(image, 16, material.AmbientColor);
    putVec3(image, 32, material.DiffuseColor);
    putVec3(image, 48, material.SpecularColor);
    const float exponent = material.SpecularExponent, flag = material.MaterialFlag ? 1.0f : 0.0f;
    std::memcpy(image + 60, &exponent, sizeof exponent);
    std::memcpy(image + 64, &flag, sizeof flag);
    if (buffer == 0) {
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_UNIFORM_BUFFER, buffer);
        glBufferData(GL_UNIFORM_BUFFER, blockSize, image, GL_DYNAMIC_DRAW);
        glBindBufferBase(GL_UNIFORM_BUFFER, phMaterialBinding, buffer);
        return;
    }
    glBindBuffer(GL_UNIFORM_BUFFER, buffer);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, blockSize, image);
}

void phBindMaterialBlock(GLuint program)
{
    const GLuint index = glGetUniformBlockIndex(program, "phMaterial");
    if (index != GL_INVALID_INDEX) glUniformBlockBinding(program, index, phMaterialBinding);
}

void phReleaseMaterialBlock()
{
    if (buffer != 0) glDeleteBuffers(1, &buffer);
    buffer = 0;
}

void resetMaterialBlockState() { buffer = 0; }

namespace {
const ResetRegistration registration("lighting/phMaterialBlock", resetMaterialBlockState);
}
