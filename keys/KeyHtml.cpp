// The page's key table as HTML rows.
#include "keys/KeyHtml.h"

namespace {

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

void addRows(std::string& html, const std::vector<KeyLine>& lines)
{
    for (const KeyLine& line : lines)
        html += "      <tr><td>" + escaped(withArrows(line.label)) + "</td><td>" + escaped(line.effect) + "</td></tr>\n";
}

}  // namespace

std::string keyTableHtml(KeyTexts texts)
{
    std::string html;
    addRows(html, keyLines(texts));
    addRows(html, pointerLines(texts));
    return html;
}
