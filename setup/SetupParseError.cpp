// setupParseFault: the library's syntax error split into what it found, what it expected and
// where (in an object, an array, a text in quotes, a number), each put in plain words.
#include "setup/SetupParseError.h"

#include <cstring>

namespace {

const char* const aValue = "a value (a number, text in double quotes, true, false, null, [ ] or { })";

// The library's token names; how a message calls each after "unexpected" and after
// "expected"; its length in the text (0: the library's own text of the token says).
struct TokenWords {
    const char* token;
    const char* found;
    const char* wanted;
    size_t length;
};

const TokenWords tokenWords[] = {
    {"string literal", "text in quotes", "text in double quotes", 0},
    {"number literal", "number", "a number", 0},
    {"true literal", "true", "true", 4},
    {"false literal", "false", "false", 5},
    {"null literal", "null", "null", 4},
    {"'['", "'['", "'['", 1},
    {"'{'", "'{'", "'{'", 1},
    {"']'", "']'", "',' or ']'", 1},
    {"'}'", "'}'", "',' or '}'", 1},
    {"':'", "':'", "':'", 1},
    {"','", "','", "','", 1},
    {"end of input", "end of the text", "nothing more (the setup has ended)", 1},
    {"'[', '{', or a literal", "value", aValue, 1},
};

const TokenWords* wordsOf(const std::string& token)
{
    for (const TokenWords& w : tokenWords)
        if (token == w.token) return &w;
    return nullptr;
}

std::string after(const std::string& text, const std::string& marker)
{
    const size_t at = text.find(marker);
    return at == std::string::npos ? std::string() : text.substr(at + marker.size());
}

std::string before(const std::string& text, const std::string& marker)
{
    const size_t at = text.find(marker);
    return at == std::string::npos ? text : text.substr(0, at);
}

bool startsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

bool wordByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A word that is not true, false or null, around the byte where the library stopped (its
// text of the token is not reliable there): the word's start and the word, control
// characters and all but plain bytes shown as '?'.
SetupParseFault unknownWord(const std::string& text, size_t at)
{
    if (at >= text.size()) return {at, "not JSON: the text ends early"};
    size_t start = at;
    while (start > 0 && wordByte(text[start - 1])) start--;
    size_t end = at;
    while (end < text.size() && wordByte(text[end]) && end - start < 24) end++;
    if (end == start) end = start + 1;
    std::string word = text.substr(start, end - start);
    for (char& c : word)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
    return {start, "not JSON: unexpected '" + word + "' where " + aValue + " belongs"};
}

}  // namespace

SetupParseFault setupParseFault(int id, const std::string& what, const std::string& lastToken,
                                size_t bytesRead, const std::string& text)
{
    const size_t last = bytesRead > 0 ? bytesRead - 1 : 0;  // the byte read last
    // Where a token of that length ends: at the end of the text the library counts the end too.
    const size_t tokenEnd = bytesRead < text.size() ? bytesRead : text.size();
    if (id == 406) {
        // "number overflow parsing '1e999'": shown from the number's first digit.
        const size_t start = tokenEnd >= lastToken.size() ? tokenEnd - lastToken.size() : 0;
        return {start, "number out of range"};
    }
    size_t blank = 0;
    while (blank < text.size() && std::strchr(" \t\r\n", text[blank])) blank++;
    if (blank == text.size()) return {text.size(), "no text: a setup is a JSON object { ... }"};

    // "syntax error while parsing CONTEXT - DETAIL"; DETAIL is "unexpected TOKEN[; expected
    // TOKEN]" or the lexer's own "COMPLAINT; last read: 'TEXT'[; expected TOKEN]".
    const std::string context = before(after(what, "while parsing "), " - ");
    const std::string detail = after(what, " - ");
    if (startsWith(detail, "unexpected ")) {
        const std::string expected = after(detail, "; expected ");
        const TokenWords* found = wordsOf(before(detail, "; expected ").substr(11));
        if (!found) return {last, "not JSON"};
        // A token is shown from its start, the end of the text where it ends.
        const bool ends = std::strcmp(found->token, "end of input") == 0;
        const size_t length = found->length ? found->length : lastToken.size();
        SetupParseFault fault;
        fault.offset = ends ? last : tokenEnd >= length ? tokenEnd - length : 0;
        fault.reason = ends ? "not JSON: the text ends early" : std::string("not JSON: unexpected ") + found->found;
        if (!expected.empty()) {
            const TokenWords* wanted = wordsOf(expected);
            const bool name = context == "object key" && expected == "string literal";
            fault.reason += std::string(", expected ") +
                            (name ? "a field name in double quotes" : wanted ? wanted->wanted : "something else");
        }
        return fault;
    }
    const std::string complaint = before(detail, "; last read: '");
    if (startsWith(complaint, "invalid literal")) return unknownWord(text, last);
    // A number or a text in quotes that does not end well: shown from its start (the
    // library's text of it holds no control character there).
    const size_t start = tokenEnd >= lastToken.size() ? tokenEnd - lastToken.size() : 0;
    if (startsWith(complaint, "invalid number; "))
        return {start, "not JSON: bad number " + lastToken + ": " + complaint.substr(16)};
    if (startsWith(complaint, "invalid string: missing closing quote"))
        return {start, "not JSON: text in quotes with no closing quote"};
    if (startsWith(complaint, "invalid string: "))
        return {last, "not JSON: bad text in quotes: " + complaint.substr(16)};
    if (startsWith(complaint, "invalid BOM")) return {last, "not JSON: bad byte order mark at the start"};
    return {last, complaint.empty() ? "not JSON" : "not JSON: " + complaint};
}
