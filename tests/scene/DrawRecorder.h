// DrawRecorder: every glDrawElements call of the code under test with its GL state.
#pragma once

// Records every glDrawElements call of the code under test together with the GL state it
// draws with. The test executable is linked with --wrap=glDrawElements, so calls from the
// scene and geometry libraries reach the recorder first and then the driver.

#include <GL/glew.h>

#include <cstdint>
#include <vector>

struct DrawRecord {
    GLenum mode;
    GLsizei count;
    GLenum type;
    std::uintptr_t offset;
    GLint program;
    GLint vertexArray;
    GLint elementBuffer;
    GLint texture;         // bound to unit 0
    GLint applyTexture;    // in the current program, -1 when it has none
    float modelview[16];   // "modelviewMatrix" of the current program
    float material[6][4];  // current values of generic attributes 3..8
};

class DrawRecorder {
public:
    DrawRecorder();   // starts recording
    ~DrawRecorder();  // stops
    const std::vector<DrawRecord>& Draws() const;
};
