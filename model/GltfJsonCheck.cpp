// checkGltfJson: nlohmann-json's event parser, counting values and depth as it goes.
#include "model/GltfJsonCheck.h"

#include <nlohmann/json.hpp>

#include "data/PrintableText.h"

namespace {

// Stops at the first value past a limit; the reason is kept for the message.
struct JsonLimits {
    using json = nlohmann::json;
    long long values = 0;
    int depth = 0;
    std::string why;
    // The key read last at the top level, and the last one read at all: a buffer's byteLength
    // is one of "buffers"' elements' keys, three levels down.
    std::string topKey, lastKey;

    bool value()
    {
        if (++values <= maxGltfJsonValues) return true;
        why = "its JSON holds more than " + std::to_string(maxGltfJsonValues) + " values.";
        return false;
    }
    bool open()
    {
        if (!value()) return false;
        if (++depth <= maxGltfJsonDepth) return true;
        why = "its JSON nests arrays and objects deeper than " + std::to_string(maxGltfJsonDepth) + " levels.";
        return false;
    }
    bool close()
    {
        --depth;
        return true;
    }

    bool null() { return value(); }
    bool boolean(bool) { return value(); }
    bool number_integer(json::number_integer_t n)
    {
        if (n < -(long long)maxGltfJsonInteger) {
            why = "its JSON holds the number " + std::to_string(n) + ", too large to be a count or an offset.";
            return false;
        }
        return value();
    }
    bool number_unsigned(json::number_unsigned_t n)
    {
        // A buffer of no bytes is no glTF's, and tinygltf would read its first byte.
        if (n == 0 && depth == 3 && topKey == "buffers" && lastKey == "byteLength") {
            why = "one of its buffers has no bytes.";
            return false;
        }
        if (n > maxGltfJsonInteger) {
            why = "its JSON holds the number " + std::to_string(n) + ", too large to be a count or an offset.";
            return false;
        }
        return value();
    }
    bool number_float(json::number_float_t, const json::string_t&) { return value(); }
    bool string(json::string_t&) { return value(); }
    bool binary(json::binary_t&) { return value(); }
    bool start_object(std::size_t) { return open(); }
    bool key(json::string_t& name)
    {
        if (depth == 1) topKey = name;
        lastKey = name;
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e)
    {
        // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." without its
        // bracketed identifier.
        std::string text = e.what();
        const size_t close = text.find("] ");
        if (text.rfind("[json.exception.", 0) == 0 && close != std::string::npos) text.erase(0, close + 2);
        why = printableText(text);
        if (why.empty() || why.back() != '.') why += '.';
        return false;
    }
};

} // namespace

std::string checkGltfJson(const char* text, size_t length)
{
    JsonLimits limits;
    const bool ok = nlohmann::json::sax_parse(text, text + length, &limits);
    if (ok) return std::string();
    return limits.why.empty() ? std::string("its JSON could not be read.") : limits.why;
}
