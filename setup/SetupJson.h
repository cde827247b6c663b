// A setup as JSON text: written readable by a person, read back whole or not at all.
#pragma once

#include <string>
#include <vector>

#include "setup/SetupState.h"

// What the file says it is, and the format this program writes and reads.
constexpr const char* setupWhat = "litscene setup";
constexpr int setupFormat = 1;

// The setup as JSON: indented, one field a line and each vector on one line, or compact (no
// spaces, for a link). Every field is written; "pictures" names only the textures
// replaced by a picture, "model" is null while there is none, and "display" is written only
// when it is not the lit picture (its "split" only when the display is split).
std::string setupToJson(const SetupState& state, bool indented = true);

struct SetupParse {
    bool ok = false;
    SetupState state;                   // when ok: the setup, within its limits
    std::vector<std::string> warnings;  // "NAME:LINE:COLUMN: warning: ..." lines, in order
    std::string error;                  // when not ok: "NAME:LINE:COLUMN: reason"
};

// Reads a setup from JSON text; fileName names it in the messages. Every field is optional:
// one the text leaves out keeps its start value (startSetupState). Broken JSON, a value of the
// wrong type, a file that says it is something else or a newer format, or more than
// phMaxLights lights give an error and no state. A number out of range is clamped with the
// panel's limits and an unknown field is ignored, each with one warning. Lines and columns
// count from 1, columns in characters.
SetupParse parseSetupJson(const std::string& text, const std::string& fileName);
