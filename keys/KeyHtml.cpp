// The page's key table as HTML rows.
#include "keys/KeyHtml.h"

#include "keys/KeyLines.h"

namespace {

// Goes over the input once and builds a new string, so the & of an entity just added is not
// escaped again.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace

std::string keyTableHtml()
{
    std::string html;
    // Arrows go in before escaping, which works because no byte of an arrow matches a character
    // that escaped replaces.
    for (const KeyLine& line : keyLines())
        html += "      <tr><td>" + escaped(withArrows(line.label)) + "</td><td>" + escaped(line.effect) + "</td></tr>\n";
    return html;
}

// Matching is case-sensitive and finds words anywhere in the label: "Left / Right" changes,
// "left-drag" does not.
std::string withArrows(const std::string& label)
{
    static const struct {
        const char* word;
        const char* arrow;
    } arrows[] = {{"Left", "←"}, {"Right", "→"}, {"Up", "↑"}, {"Down", "↓"}};
    std::string out = label;
    for (const auto& a : arrows) {
        const std::string word = a.word;
        for (std::size_t at = out.find(word); at != std::string::npos; at = out.find(word, at + 1))
            out.replace(at, word.size(), a.arrow);
    }
    return out;
}
