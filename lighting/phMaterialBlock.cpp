// The "phMaterial" uniform block: one small buffer, rewritten at every material load.
#include "lighting/phMaterialBlock.h"
#include "resets/ResetRegistry.h"

namespace {

// 0 means no buffer exists, which sends the next load down the creating branch.
GLuint buffer = 0;
constexpr int blockSize = phMaterialBlockSize;

}  // namespace

void phLoadMaterialBlock(const unsigned char (&image)[phMaterialBlockSize])
{
    if (buffer == 0) {
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_UNIFORM_BUFFER, buffer);
        glBufferData(GL_UNIFORM_BUFFER, blockSize, image, GL_DYNAMIC_DRAW);
        // This indexed binding, which the block reads through, outlasts the call, so later loads
        // only rewrite the bytes.
        glBindBufferBase(GL_UNIFORM_BUFFER, phMaterialBinding, buffer);
        return;
    }
    glBindBuffer(GL_UNIFORM_BUFFER, buffer);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, blockSize, image);
}

void phBindMaterialBlock(GLuint program)
{
    const GLuint index = glGetUniformBlockIndex(program, "phMaterial");
    // The program object keeps this binding, but linking it again resets it, so call this after
    // each link.
    if (index != GL_INVALID_INDEX) glUniformBlockBinding(program, index, phMaterialBinding);
}

void phReleaseMaterialBlock()
{
    if (buffer != 0) glDeleteBuffers(1, &buffer);
    buffer = 0;
}

// Deletes nothing: in a context that is still alive the old buffer stays allocated.
void resetMaterialBlockState() { buffer = 0; }

namespace {
const ResetRegistration registration("lighting/phMaterialBlock", resetMaterialBlockState);
}
