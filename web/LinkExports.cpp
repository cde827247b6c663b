// C functions the page's clipboard script calls (web/clipboard.js); the links' shader
// rebuild uses the editor's (EditorExports.cpp).
#include <emscripten.h>

#include "panel/BrowserClipboard.h"
#include "render/ChangeCount.h"

extern "C" {

// The text of a paste event on the canvas, for the lighting panel's Ctrl+V.
EMSCRIPTEN_KEEPALIVE void litscene_paste_text(const char* text)
{
    noteSceneChange();
    if (text) browserPasted(text);
}

}  // extern "C"
