// printableText: control bytes and broken UTF-8 shown as \xNN.
#include "data/PrintableText.h"

#include <cstdio>

namespace {

// The length of the well-formed, printable UTF-8 character at text[at], or 0 when the byte
// there must be escaped.
size_t printableLength(std::string_view text, size_t at)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x20 || lead == 0x7F) return 0;
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned low = 0x80, high = 0xBF;  // the range of the byte after the lead byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no UTF-16 surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        const unsigned char c = static_cast<unsigned char>(text[at + k]);
        if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return 0;
    }
    // U+0080 to U+009F: C2 80 to C2 9F.
    if (lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) <= 0x9F) return 0;
    return length;
}

}  // namespace

std::string printableText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t length = printableLength(text, at);
        if (length > 0) {
            out.append(text, at, length);
            at += length;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(text[at]));
            out += escaped;
            at += 1;
        }
    }
    return out;
}

bool needsEscaping(std::string_view text)
{
    for (size_t at = 0; at < text.size();) {
        const size_t length = printableLength(text, at);
        if (length == 0) return true;
        at += length;
    }
    return false;
}
