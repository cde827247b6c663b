// The key table as lines of text, in this build's words: what the page's key table and the
// README's show (the panel and --help walk the rows themselves, the same way).
#pragma once

#include <vector>

struct KeyLine {
    const char* label;   // "Left / Right"
    const char* effect;  // "turn the view about the vertical axis (wraps around)"
};

// One line for each key row that has words of its own, in the table's order, then one for
// each pointer row of this build.
std::vector<KeyLine> keyLines();
