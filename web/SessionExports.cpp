// C functions the page's session keeping calls: the start state, to tell a stored session
// worth bringing back from one that is the start.
#include <emscripten.h>

#include "setup/SetupJson.h"
#include "setup/SetupState.h"

#include <string>

extern "C" {

// The start state as the compact JSON of a link (as litscene_setup_json gives the current one).
EMSCRIPTEN_KEEPALIVE const char* litscene_start_setup_json()
{
    static std::string text;  // lives until the next call; the page copies it at once
    text = setupToJson(startSetupState(), false);
    return text.c_str();
}

}  // extern "C"
