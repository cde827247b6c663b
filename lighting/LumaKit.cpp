// Program registration with the phGlobal and phLightArray blocks and the shared buffer's layout.
#include "lighting/LumaKit.h"
#include "resets/ResetRegistry.h"

#include "diagnostics/DiagnosticSink.h"
#include "lighting/phMaterialBlock.h"

namespace {

const char* const globalBlockName = "phGlobal";
const char* const lightBlockName = "phLightArray";
const char* const layoutMessage = "LumaKit: Likely error in layout with shaders.\n";
const char* const missingBlockMessage = "phRegisterShaderProgram: Required uniform block is missing!\n";

// In the order of phGlobalMember.
const GLchar* const globalMemberNames[phGlobalMemberCount] = {
    "GlobalAmbientColor", "NumLights",     "LocalViewer",    "EnableEmissive",
    "EnableDiffuse",      "EnableAmbient", "EnableSpecular", "UseHalfwayVector",
};

// In the order of phLightMember: the members of element 0, then one member of element 1 for
// the stride.
const GLchar* const lightMemberNames[phLightMemberCount] = {
#define PH_LIGHT_NAME(Name, ...) "Lights[0]." #Name,
    PH_LIGHT_MEMBERS(PH_LIGHT_NAME)
#undef PH_LIGHT_NAME
    "Lights[1].IsEnabled",
};

// Fills offsets with the GL_UNIFORM_OFFSET of each named uniform. A name the program does not
// report gets -1: it is left out of the offset query, since one invalid index would make
// the driver reject the whole query.
template <int N> void queryOffsets(GLuint program, const GLchar* const (&names)[N], int (&offsets)[N])
{
    GLuint indices[N];
    glGetUniformIndices(program, N, names, indices);

    GLuint found[N];
    int slot[N];
    int count = 0;
    for (int k = 0; k < N; ++k) {
        offsets[k] = -1;
        if (indices[k] != GL_INVALID_INDEX) {
            found[count] = indices[k];
            slot[count] = k;
            ++count;
        }
    }
    if (count == 0) return;

    GLint values[N];
    glGetActiveUniformsiv(program, count, found, GL_UNIFORM_OFFSET, values);
    for (int j = 0; j < count; ++j) offsets[slot[j]] = values[j];
}

// Holds exactly when the light block is the 8-element array and nothing else.
bool layoutPasses(const phUboLayout& L) { return phMaxLights * L.stride == L.lightSize; }

void queryBlockSizes(GLuint program, GLuint globalIndex, GLuint lightIndex, phUboLayout& L)
{
    glGetActiveUniformBlockiv(program, globalIndex, GL_UNIFORM_BLOCK_DATA_SIZE, &L.globalSize);
    glGetActiveUniformBlockiv(program, lightIndex, GL_UNIFORM_BLOCK_DATA_SIZE, &L.lightSize);
}

void queryMemberOffsets(GLuint program, phUboLayout& L)
{
    queryOffsets(program, globalMemberNames, L.globalOffsets);
    queryOffsets(program, lightMemberNames, L.lightOffsets);
    L.stride = L.lightOffsets[phLightNextIsEnabled] - L.lightOffsets[phLightIsEnabled];
}

// Gives L.buffer a store for both regions, the light region at its aligned offset, and binds
// the regions to points 0 and 1; the buffer stays bound to GL_UNIFORM_BUFFER.
void layOutStore(phUboLayout& L)
{
    glBindBuffer(GL_UNIFORM_BUFFER, L.buffer);

    GLint alignment = 1;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
    L.lightOffset = phLightRegionOffset(L.globalSize, alignment);

    glBufferData(GL_UNIFORM_BUFFER, L.lightOffset + L.lightSize, nullptr, GL_STATIC_DRAW);
    glBindBufferRange(GL_UNIFORM_BUFFER, 0, L.buffer, 0, L.globalSize);
    glBindBufferRange(GL_UNIFORM_BUFFER, 1, L.buffer, L.lightOffset, L.lightSize);
}

// The sizes, member offsets and stride of program's blocks, without touching the buffer; false
// when a block is missing.
bool queryLayout(GLuint program, phUboLayout& L)
{
    const GLuint globalIndex = glGetUniformBlockIndex(program, globalBlockName);
    const GLuint lightIndex = glGetUniformBlockIndex(program, lightBlockName);
    if (globalIndex == GL_INVALID_INDEX || lightIndex == GL_INVALID_INDEX) return false;
    queryBlockSizes(program, globalIndex, lightIndex, L);
    queryMemberOffsets(program, L);
    return true;
}

bool sameBlocks(const phUboLayout& a, const phUboLayout& b)
{
    bool same = a.globalSize == b.globalSize && a.lightSize == b.lightSize;
    for (int k = 0; k < phGlobalMemberCount; ++k) same = same && a.globalOffsets[k] == b.globalOffsets[k];
    for (int k = 0; k < phLightMemberCount; ++k) same = same && a.lightOffsets[k] == b.lightOffsets[k];
    return same;
}

// The first registration: one buffer for both blocks, laid out as this program sees them.
bool setUpBuffer(GLuint program, GLuint globalIndex, GLuint lightIndex)
{
    phUboLayout& L = phUbo::layout;
    L.setupDone = true;  // first, so that this never runs twice whatever happens below

    queryBlockSizes(program, globalIndex, lightIndex, L);
    glGenBuffers(1, &L.buffer);
    layOutStore(L);
    queryMemberOffsets(program, L);

    L.layoutPassed = layoutPasses(L);
    if (L.layoutPassed) return true;
    DiagnosticSink::Write(layoutMessage);
    return false;
}

}  // namespace

phUboLayout phUbo::layout;

void resetUboState() { phUbo::layout = phUboLayout{}; }

void phReleaseBuffers()
{
    if (phUbo::layout.buffer != 0) glDeleteBuffers(1, &phUbo::layout.buffer);
    phReleaseMaterialBlock();
    resetUboState();
}

namespace {
const ResetRegistration registration("lighting/LumaKit", resetUboState);
}

int phLightRegionOffset(int globalSize, int alignment)
{
    if (alignment < 1) alignment = 1;
    return ((globalSize - 1) / alignment + 1) * alignment;
}

bool phRegisterShaderProgram(GLuint program)
{
    const GLuint globalIndex = glGetUniformBlockIndex(program, globalBlockName);
    const GLuint lightIndex = glGetUniformBlockIndex(program, lightBlockName);
    if (globalIndex == GL_INVALID_INDEX || lightIndex == GL_INVALID_INDEX) {
        DiagnosticSink::Write(missingBlockMessage);
        return false;
    }

    glUniformBlockBinding(program, globalIndex, 0);
    glUniformBlockBinding(program, lightIndex, 1);
    phBindMaterialBlock(program);

    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "applyTexture"), 0);

    if (phUbo::layout.setupDone) return true;
    return setUpBuffer(program, globalIndex, lightIndex);
}

bool phCheckProgramLayout(GLuint program)
{
    const phUboLayout& L = phUbo::layout;
    phUboLayout own;
    bool fits = L.setupDone && queryLayout(program, own);
    if (fits) fits = L.layoutPassed ? sameBlocks(own, L) : layoutPasses(own);
    if (!fits) DiagnosticSink::Write(layoutMessage);
    return fits;
}

bool phRegisterRebuiltProgram(GLuint program)
{
    if (program == 0) return false;
    if (!phRegisterShaderProgram(program)) return false;
    return phCheckProgramLayout(program);
}

bool phLayoutNeedsMending() { return phUbo::layout.setupDone && !phUbo::layout.layoutPassed; }

bool phSameProgramLayout(GLuint a, GLuint b)
{
    phUboLayout first, second;
    const bool same = queryLayout(a, first) && queryLayout(b, second) && sameBlocks(first, second);
    if (!same) DiagnosticSink::Write(layoutMessage);
    return same;
}

bool phRelayOutBuffer(GLuint program)
{
    phUboLayout& L = phUbo::layout;
    phUboLayout fresh;
    if (!phUbo::Ready() || !queryLayout(program, fresh) || !layoutPasses(fresh)) return false;

    fresh.setupDone = true;
    fresh.layoutPassed = true;
    fresh.buffer = L.buffer;
    layOutStore(fresh);
    L = fresh;
    return true;
}
