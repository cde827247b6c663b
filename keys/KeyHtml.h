// The page's key table: the rows of an HTML table made from the key table's lines.
#pragma once

#include <string>

#include "keys/KeyLines.h"

// One "<tr><td>label</td><td>effect</td></tr>" line for each key line and then each pointer
// line, labels with arrows, text escaped for HTML.
std::string keyTableHtml(KeyTexts texts);

// A label with its arrow keys as arrows ("Left / Right" -> "← / →"), for the page and the README.
std::string withArrows(const std::string& label);
