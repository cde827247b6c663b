// C functions the web page calls: setups and the frame-time figure.
#include <GL/glew.h>
#include <emscripten.h>

#include "app/FileDrop.h"
#include "app/FrameLoop.h"
#include "render/ChangeCount.h"
#include "render/SharedState.h"
#include "setup/SetupFile.h"
#include "setup/SetupJson.h"
#include "setup/SetupState.h"
#include "variants/ProgramVariants.h"

#include <string>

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

// Setups, through the desktop's own reader and writer (setup/). The page keeps a setup in its
// address as the compact JSON; a file it is given goes into the program's file system and is
// loaded like a file on the desktop; Save writes into that file system ("Setup saved: NAME"),
// from where the page hands the file to the browser.
EMSCRIPTEN_KEEPALIVE const char* litscene_setup_json()
{
    static std::string text;  // lives until the next call; the page copies it at once
    text = setupToJson(currentSetupState(), false);
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE int litscene_load_setup_file(const char* path)
{
    noteSceneChange();
    return path && loadSetupFile(path) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void litscene_save_setup()
{
    noteSceneChange();
    saveSetupFileNow();
}

// A file the page wrote into the file system, dropped onto the canvas at pixel (x, y) from its
// top left (or picked with the page's button): opened as a dropped file on the desktop is.
EMSCRIPTEN_KEEPALIVE int litscene_open_file(const char* path, int x, int y)
{
    noteSceneChange();
    if (!path) return 0;
    const DropPoint point = dropPixel(x + 0.5, y + 0.5, windowWidth, windowHeight, windowWidth, windowHeight);
    return openDroppedFile(path, point) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void litscene_reset_setup()
{
    noteSceneChange();
    resetSetupToStart();
}

// 1 while a lighting state is drawn by the general program, its own program not compiled yet
// (a state's program is compiled once its keys have rested): for measurements and tests that
// want the settled frame.
EMSCRIPTEN_KEEPALIVE int litscene_variants_waiting() { return variantBuildsWaiting() ? 1 : 0; }

// Milliseconds per frame over `frames` frames after ten unmeasured ones, each waited for on
// the GPU: the demo's whole frame as the browser loop draws it (a repeated frame asks
// glGetError nothing), or with clearOnly a frame that only clears.
EMSCRIPTEN_KEEPALIVE double litscene_frame_ms(int frames, int clearOnly)
{
    if (frames < 1) return 0.0;
    for (int i = 0; i < 10; ++i) {
        if (clearOnly) clearOnlyFrame();
        else drawCheckedFrame();
        waitForGpu();
    }
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) {
        if (clearOnly) clearOnlyFrame();
        else drawCheckedFrame();
        waitForGpu();
    }
    return (emscripten_get_now() - start) / frames;
}

}  // extern "C"
