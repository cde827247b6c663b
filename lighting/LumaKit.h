// phRegisterShaderProgram and the shared uniform buffer's layout (phUbo, phUboLayout).
#pragma once

#include <GL/glew.h>

#include "lighting/phUboMembers.h"

// Number of elements of the light array "Lights" in the uniform block phLightArray.
constexpr int phMaxLights = 8;

// Where the blocks phGlobal and phLightArray live in the one shared uniform buffer,
// learned from the first program registered with both blocks.
struct phUboLayout {
    bool setupDone = false;
    bool layoutPassed = false;  // the layout learned passed its check (the light block is the array alone)
    GLuint buffer = 0;
    int globalSize = 0;         // GL_UNIFORM_BLOCK_DATA_SIZE of phGlobal
    int lightSize = 0;          // GL_UNIFORM_BLOCK_DATA_SIZE of phLightArray
    int lightOffset = 0;        // start of the light region in the buffer
    int stride = 0;             // bytes from one light to the next
    int globalOffsets[phGlobalMemberCount] = {};  // GL_UNIFORM_OFFSET of the phGlobal members
    int lightOffsets[phLightMemberCount] = {};    // of Lights[0]'s members, then Lights[1].IsEnabled
};

// The module's process-wide buffer state.
class phUbo {
public:
    phUbo() = delete;
    static phUboLayout layout;

    // True once a registration has created the buffer, so the loaders have somewhere to write.
    static bool Ready() { return layout.setupDone && layout.buffer != 0; }
};

// Binds a linked program's blocks to points 0 (phGlobal) and 1 (phLightArray), makes it
// current and sets its "applyTexture" to 0; the first program with both blocks also creates
// and lays out the shared buffer. False when a block is missing (the program is left alone)
// or when the layout learned by this call fails its check.
bool phRegisterShaderProgram(GLuint program);

// Forgets the layout and the buffer's name, without a GL call, so that the next registration
// sets everything up afresh (registered as "lighting/LumaKit").
void resetUboState();
// Deletes the shared buffer and the material block's buffer (the context that made them must
// be current), then resetUboState. For tests that make and drop their own layouts.
void phReleaseBuffers();

// True when program's two blocks have exactly the sizes and member offsets that the shared
// buffer was laid out with, so that the loaders' bytes mean the same to it; otherwise prints
// the layout message and gives false. For programs built after the buffer was set up. When
// the buffer's own layout failed its check, no program is held to it: the program's layout
// must pass that check itself (see phLayoutNeedsMending).
bool phCheckProgramLayout(GLuint program);

// phRegisterShaderProgram for a program built while the scene runs (the shader reload),
// then phCheckProgramLayout. A 0 from a failed compile or link, reported already, gives
// false at once, with no message and no GL call.
bool phRegisterRebuiltProgram(GLuint program);

// True when the buffer was set up from a layout that failed its check (a broken shader file at
// start-up): then no rebuilt program can match it, and programs that agree with each other
// (phSameProgramLayout) mend it with phRelayOutBuffer.
bool phLayoutNeedsMending();

// True when both programs' blocks have the same sizes and member offsets; otherwise prints the
// layout message and gives false.
bool phSameProgramLayout(GLuint a, GLuint b);

// Lays the shared buffer out afresh from program's blocks, as the first registration does, in
// the same buffer object: sizes, offsets, store and both bound ranges. The store's contents
// are undefined until every record is loaded again. False, with nothing changed, when a block
// is missing, there is no buffer, or the layout fails its check.
bool phRelayOutBuffer(GLuint program);

// Start of the light region: globalSize rounded up to a multiple of alignment
// (an alignment below 1 counts as 1).
int phLightRegionOffset(int globalSize, int alignment);
