// The README's and the manual page's key tables, held against the key table in both
// directions. Normalised: the README writes arrow keys as arrows (← / →) and file names in
// backticks; the manual page gives each key as ".TP", ".B label", then the words on the lines
// that follow, joined with spaces.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "keys/KeyHtml.h"
#include "keys/KeyTable.h"

namespace {

std::vector<std::string> fileLines(const char* path)
{
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string withoutBackticks(std::string text)
{
    std::string out;
    for (char c : text)
        if (c != '`') out += c;
    return out;
}

// The key table as "label | effect" lines, labels written as the document writes them.
std::vector<std::string> tableLines(bool arrows)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < keyRowCount; i++) {
        const KeyRow& row = keyRows[i];
        if (row.effect) out.push_back((arrows ? withArrows(row.label) : std::string(row.label)) + " | " + row.effect);
    }
    return out;
}

// Every line of one list missing from the other, both ways, then the order.
void expectSameLines(const std::vector<std::string>& document, const std::vector<std::string>& table,
                     const std::string& where)
{
    auto has = [](const std::vector<std::string>& lines, const std::string& line) {
        for (const std::string& l : lines)
            if (l == line) return true;
        return false;
    };
    for (const std::string& line : table) EXPECT_TRUE(has(document, line)) << where << " lacks: " << line;
    for (const std::string& line : document) EXPECT_TRUE(has(table, line)) << where << " has a row not in the key table: " << line;
    EXPECT_EQ(document, table) << where << ": the rows in another order";
}

// The rows of the table under "## Keys": "| label | effect |", after the header and its rule.
std::vector<std::string> readmeKeyRows(const std::vector<std::string>& lines)
{
    std::vector<std::string> rows;
    bool inSection = false;
    for (const std::string& line : lines) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## Keys";
        if (!inSection || line.rfind("| ", 0) != 0 || line == "| Key | Effect |") continue;
        const std::size_t cut = line.find(" | ");
        if (cut == std::string::npos || line.size() < cut + 5) {
            ADD_FAILURE() << "README row not of the form | key | effect |: " << line;
            continue;
        }
        rows.push_back(line.substr(2, cut - 2) + " | " + withoutBackticks(line.substr(cut + 3, line.size() - cut - 5)));
    }
    return rows;
}

// The tagged paragraphs of the manual page's KEYS section.
std::vector<std::string> manualKeyRows(const std::vector<std::string>& lines)
{
    std::vector<std::string> rows;
    bool inSection = false, inItem = false;
    for (const std::string& line : lines) {
        if (line.rfind(".SH ", 0) == 0) {
            inSection = line == ".SH KEYS";
            inItem = false;
            continue;
        }
        if (!inSection) continue;
        if (line == ".TP") {
            inItem = true;
            rows.emplace_back();
        } else if (inItem && line.rfind(".B ", 0) == 0 && rows.back().empty()) {
            rows.back() = line.substr(3) + " |";
        } else if (inItem && !line.empty() && line[0] == '.') {
            inItem = false;
        } else if (inItem) {
            rows.back() += " " + line;
        }
    }
    return rows;
}

}  // namespace

TEST(KeyDocs, TheReadmesKeyTableHasTheKeyTablesRowsAndWords)
{
    const std::vector<std::string> rows = readmeKeyRows(fileLines(LITSCENE_README));
    ASSERT_FALSE(rows.empty()) << "no table under ## Keys in " << LITSCENE_README;
    expectSameLines(rows, tableLines(true), "README.md");
}

TEST(KeyDocs, TheManualPagesKeysHaveTheKeyTablesRowsAndWords)
{
    const std::vector<std::string> rows = manualKeyRows(fileLines(LITSCENE_MANUAL_PAGE));
    ASSERT_FALSE(rows.empty()) << "no .SH KEYS section in " << LITSCENE_MANUAL_PAGE;
    expectSameLines(rows, tableLines(false), "litscene.6");
}
