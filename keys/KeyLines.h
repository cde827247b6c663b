// The key table as lines of text: --help's lines, and the label and words of each line of the
// panel's Keys section, the page's key table and the README's.
#pragma once

#include <string>
#include <vector>

enum class KeyTexts { Desktop, Browser };

#ifdef __EMSCRIPTEN__
constexpr KeyTexts thisBuildKeyTexts = KeyTexts::Browser;
#else
constexpr KeyTexts thisBuildKeyTexts = KeyTexts::Desktop;
#endif

struct KeyLine {
    const char* label;   // "Left / Right"
    const char* effect;  // "turn the view about the vertical axis (wraps around)"
};

struct HelpLine {
    std::string label;  // "E, A, D, S"
    const char* words;  // may hold a line break
};

// One line for each row that has words of its own, in the table's order.
std::vector<KeyLine> keyLines(KeyTexts texts);
// The pointer rows shown in this build, after the keys.
std::vector<KeyLine> pointerLines(KeyTexts texts);
// --help's key lines: rows sharing a help line joined, each help as written.
std::vector<HelpLine> helpLines();
