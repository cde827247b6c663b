// The page's key table: the rows of an HTML table made from the key table's lines.
#pragma once

#include <string>

// One "<tr><td>label</td><td>effect</td></tr>" line for each of keyLines(), labels with
// arrows, text escaped for HTML.
std::string keyTableHtml();

// A label with its arrow keys as arrows ("Left / Right" -> "← / →"), for the page and the README.
std::string withArrows(const std::string& label);
