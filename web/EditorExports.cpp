// C functions the page's shader editor calls: the reload that F5 runs, and its outcome.
#include <emscripten.h>

#include "scene/ShaderReload.h"

extern "C" {

// The editor has written its texts where F5 reads the shader files (the working directory):
// the same reload as F5 and the panel's "Reload shaders", with the same messages. 1 when
// the new programs replaced the running ones, 0 when the running ones stay.
EMSCRIPTEN_KEEPALIVE int litscene_reload_shaders() { return reloadShaderPrograms().ok ? 1 : 0; }

// The latest reload, whichever started it: exactly what it printed (its diagnostics, and on
// success the line naming the files read), and whether it succeeded. The text lives until
// the next reload; the page copies it at once.
EMSCRIPTEN_KEEPALIVE const char* litscene_shader_messages() { return lastShaderReloadResult().messages.c_str(); }

EMSCRIPTEN_KEEPALIVE int litscene_shader_reload_ok() { return lastShaderReloadResult().ok ? 1 : 0; }

}  // extern "C"
