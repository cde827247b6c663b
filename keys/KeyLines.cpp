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

std::vector<KeyLine> helpLines()
{
    std::vector<KeyLine> lines;
    for (std::size_t i = 0; i < keyRowCount; i++) {
        const KeyRow& row = keyRows[i];
        if (!row.effect) continue;
        if (row.help || lines.empty()) lines.push_back({row.label, row.help ? row.help : ""});
        else lines.back().label += std::string(", ") + row.label;
    }
    return lines;
}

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
