// The canvas's size, set by the page: its CSS size times the device pixel ratio, so that the
// picture is drawn at the screen's own pixels. The program's window, framebuffer, projection,
// mouse and panel follow it.
#include <emscripten.h>

#include "app/Mouse.h"
#include "app/ViewProjection.h"
#include "panel/LightingPanel.h"
#include "render/ChangeCount.h"

namespace {

// Larger than any screen's pixels, and within what WebGL gives a drawing buffer.
const int maxCanvasPixels = 8192;

}  // namespace

extern "C" {

// The canvas becomes width x height pixels, `ratio` of them to one CSS pixel. Emscripten's
// GLFW keeps the window's size (which it reports as the framebuffer's too) in its own record,
// set here along with the canvas: asking it to resize the window would go full screen when the
// size is the screen's. Returns 1 when the size was taken.
EMSCRIPTEN_KEEPALIVE int litscene_set_canvas_size(int width, int height, double ratio)
{
    noteSceneChange();
    if (width < 1 || height < 1 || width > maxCanvasPixels || height > maxCanvasPixels) return 0;
    if (!(ratio > 0.0 && ratio <= 16.0)) return 0;
    EM_ASM({
        const canvas = Module.canvas;
        if (canvas.width !== $0) canvas.width = $0;
        if (canvas.height !== $1) canvas.height = $1;
        if (GLFW.active) {
            GLFW.active.width = $0;
            GLFW.active.height = $1;
        }
    }, width, height);
    applyFramebufferSize(width, height);
    setMousePixelRatio(ratio);
    LightingPanel::SetScale(static_cast<float>(ratio));
    return 1;
}

}  // extern "C"
