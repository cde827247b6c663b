// C functions the page's clipboard and link scripts call (web/clipboard.js, web/links.js).
#include <emscripten.h>

#include "panel/BrowserClipboard.h"
#include "scene/ShaderReload.h"

extern "C" {

// The text of a paste event on the canvas, for the lighting panel's Ctrl+V.
EMSCRIPTEN_KEEPALIVE void litscene_paste_text(const char* text)
{
    if (text) browserPasted(text);
}

// Rebuilds both programs from the shader files, as F5 does (a link brought new shader texts
// into the file system); 1 when the new programs replaced the running ones.
EMSCRIPTEN_KEEPALIVE int litscene_reload_shaders() { return reloadShaderPrograms().ok ? 1 : 0; }

}  // extern "C"
