// The key table as lines of text for the page and the README.
#include "keys/KeyLines.h"

#include "keys/KeyTable.h"
#include "keys/PointerRows.h"

std::vector<KeyLine> keyLines()
{
    std::vector<KeyLine> lines;
    for (std::size_t i = 0; i < keyRowCount; i++)
        if (keyRows[i].effect) lines.push_back({keyRows[i].label, keyRows[i].effect});
    for (std::size_t i = 0; i < pointerRowCount; i++)
        if (pointerRows[i].effect) lines.push_back({pointerRows[i].label, pointerRows[i].effect});
    return lines;
}
