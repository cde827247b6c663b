// In the browser the program sees only the files the page hands it, so the panel's file
// fields become buttons that open the page's own file picker (an <input type="file"> by id).
// The click comes in the frame after the real one, still within the browser's user
// activation, which a picker needs.
#pragma once

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

inline void openPageFilePicker(const char* inputId)
{
    EM_ASM({
        const input = document.getElementById(UTF8ToString($0));
        if (input && !input.disabled) input.click();
    }, inputId);
}
#endif
