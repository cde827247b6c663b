// The JSON reader's complaint about broken setup text, in a setup's own words and at the
// place where the fault starts.
#pragma once

#include <cstddef>
#include <string>

struct SetupParseFault {
    size_t offset = 0;   // byte offset in the text where the fault starts (its size: at the end)
    std::string reason;  // for a message "NAME:LINE:COLUMN: REASON"
};

// From the JSON library's error: its id (406: a number too large for a double; otherwise a
// syntax error), its text ("[json.exception.parse_error.101] parse error at line 1, column 2:
// syntax error while parsing value - invalid literal; last read: 'x'"), the token it last
// read and how many bytes it had read. None of the library's own wording about exceptions and
// tokens is passed on:
//   "not JSON: unexpected '}', expected a field name in double quotes"
//   "number too large for a setup (1e999)"
SetupParseFault setupParseFault(int id, const std::string& what, const std::string& lastToken,
                                size_t bytesRead, const std::string& text);
