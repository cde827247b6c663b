// C functions the web page calls: the frame-time figure.
#include <GL/glew.h>
#include <emscripten.h>

#include "app/FrameLoop.h"

namespace {

// Waits until the GPU has drawn everything sent so far: reading a pixel back cannot finish
// earlier.
void waitForGpu()
{
    GLubyte pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

void clearOnlyFrame()
{
    const GLfloat clearColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const GLfloat clearDepth = 1.0f;
    glClearBufferfv(GL_COLOR, 0, clearColor);
    glClearBufferfv(GL_DEPTH, 0, &clearDepth);
}

}  // namespace

extern "C" {

// Milliseconds per frame over `frames` frames after ten unmeasured ones, each waited for on
// the GPU: the demo's whole frame, or with clearOnly a frame that only clears.
EMSCRIPTEN_KEEPALIVE double litscene_frame_ms(int frames, int clearOnly)
{
    if (frames < 1) return 0.0;
    for (int i = 0; i < 10; ++i) {
        if (clearOnly) clearOnlyFrame();
        else drawFrame();
        waitForGpu();
    }
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) {
        if (clearOnly) clearOnlyFrame();
        else drawFrame();
        waitForGpu();
    }
    return (emscripten_get_now() - start) / frames;
}

}  // extern "C"
