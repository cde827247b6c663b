// Outside text (a file's bytes, a name, a path) made safe to print in a message.
#pragma once

#include <string>
#include <string_view>

// text with every byte that could act on a terminal shown as \xNN (two lower-case hex
// digits): the control characters below 0x20 and 0x7F, the C1 controls U+0080 to U+009F
// written in UTF-8, and every byte that is not part of a well-formed UTF-8 character. Other
// UTF-8 text (accents, any script) is kept as it is.
std::string printableText(const std::string& text);

// Whether printableText would change text (allocating nothing).
bool needsEscaping(std::string_view text);
