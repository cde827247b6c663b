// Broken setup text: each fault named in plain words at its line and column, with none of
// the JSON library's own wording.
#include <gtest/gtest.h>

#include <string>

#include "setup/SetupJson.h"

// Only the parser runs here, on text held in memory, so plain TEST is enough: no file, scene or GL
// window is involved. The number cases come first because 1e999 is well-formed JSON that overflows
// a double, so its message lacks the "not JSON" part.
TEST(SetupParseError, EachFaultInPlainWords)
{
    // Lines and columns count from 1 and point at the start of the offending token: in {"view" 1}
    // the 1 is the ninth character, hence 1:9. An unclosed text is placed at its opening quote, a
    // raw line break at the break itself, and text that ends early one past its last character, so
    // the ten characters of {"view": { give 1:11.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"{\"view\": {\"distance\": 1e999}}", "NAME:1:23: number out of range"},
        {"1e999", "NAME:1:1: number out of range"},
        {"{\n  \"view\": {\n    \"distance\": 10,\n  }\n}",
         "NAME:4:3: not JSON: unexpected '}', expected a field name in double quotes"},
        {"hello", "NAME:1:1: not JSON: unexpected 'hello' where a value (a number, text in double quotes, "
                  "true, false, null, [ ] or { }) belongs"},
        {"{\"scene\": {\"wireframe\": tru}}", "NAME:1:25: not JSON: unexpected 'tru' where a value "
                                              "(a number, text in double quotes, true, false, null, [ ] or { }) belongs"},
        {"{\"view\": {\"distance\": -x}}", "NAME:1:23: not JSON: bad number -x: expected digit after '-'"},
        {"{\"what\": \"litscene setup}", "NAME:1:10: not JSON: text in quotes with no closing quote"},
        {"{\"what\": \"a\nb\"}", "NAME:1:12: not JSON: bad text in quotes: control character U+000A (LF) "
                                "must be escaped to \\u000A or \\n"},
        {"{\"view\" 1}", "NAME:1:9: not JSON: unexpected number, expected ':'"},
        {"{\"view\": 1 \"scene\": 2}", "NAME:1:12: not JSON: unexpected text in quotes, expected ',' or '}'"},
        {"{\"lights\": [{} {}]}", "NAME:1:16: not JSON: unexpected '{', expected ',' or ']'"},
        {"{\"view\": {", "NAME:1:11: not JSON: the text ends early, expected a field name in double quotes"},
        {"{} {}", "NAME:1:4: not JSON: unexpected '{', expected nothing more (the setup has ended)"},
        {"// a comment\n{}", "NAME:1:1: not JSON: unexpected '/' where a value (a number, text in "
                             "double quotes, true, false, null, [ ] or { }) belongs"},
        {"", "NAME:1:1: no text: a setup is a JSON object { ... }"},
        {" \n ", "NAME:2:2: no text: a setup is a JSON object { ... }"},
    };
    for (const auto& c : cases) {
        const SetupParse parsed = parseSetupJson(c.text, "NAME");
        EXPECT_FALSE(parsed.ok) << c.text;
        // The whole message must match, place included; EXPECT rather than ASSERT lets the
        // remaining cases run after a mismatch.
        EXPECT_EQ(parsed.error, c.error) << c.text;
        EXPECT_EQ(parsed.error.find("json.exception"), std::string::npos) << c.text;
    }
}
