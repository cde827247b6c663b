// The key table as lines of text for --help, the panel, the page and the README.
#include "keys/KeyLines.h"

#include "keys/KeyTable.h"
#include "keys/PointerRows.h"

namespace {

const char* pick(KeyTexts texts, const char* desktop, const char* browser)
{
    return texts == KeyTexts::Browser && browser ? browser : desktop;
}

}  // namespace

std::vector<KeyLine> keyLines(KeyTexts texts)
{
    std::vector<KeyLine> lines;
    for (std::size_t i = 0; i < keyRowCount; i++) {
        const KeyRow& row = keyRows[i];
        if (row.effect) lines.push_back({row.label, pick(texts, row.effect, row.browserEffect)});
    }
    return lines;
}

std::vector<KeyLine> pointerLines(KeyTexts texts)
{
    std::vector<KeyLine> lines;
    for (std::size_t i = 0; i < pointerRowCount; i++) {
        const PointerRow& row = pointerRows[i];
        const char* effect = pick(texts, row.effect, row.browserEffect);
        if (effect) lines.push_back({row.label, effect});
    }
    return lines;
}

std::vector<HelpLine> helpLines()
{
    std::vector<HelpLine> lines;
    for (std::size_t i = 0; i < keyRowCount; i++) {
        const KeyRow& row = keyRows[i];
        if (!row.effect) continue;
        if (row.help || lines.empty()) lines.push_back({row.label, row.help ? row.help : ""});
        else lines.back().label += std::string(", ") + row.label;
    }
    return lines;
}
