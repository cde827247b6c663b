// Reading OBJ and MTL text line by line as tinyobjloader reads it: a line ends at "\n", at
// "\r\n" or at a lone "\r". Files are read in blocks, never whole.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <streambuf>
#include <vector>

namespace objlines {

// The spaces between a line's words, as tinyobjloader takes them.
inline bool isSpace(char c) { return c == ' ' || c == '\t'; }
// The line from its first word on.
inline const char* skipSpace(const char* p, const char* e)
{
    while (p < e && isSpace(*p)) ++p;
    return p;
}

// Calls line(begin, end, number) for each line in [begin, end) (without its end-of-line bytes)
// until it returns false, which sets stop. number counts the lines before, empty ones too.
// Unless final, the last line without its end is left: the return value is where it begins.
template <class Function>
const char* split(const char* begin, const char* end, bool final, size_t& number, bool& stop, Function line)
{
    // The next "\n" and the next "\r" at or after start (end for none), each searched again
    // only once start has passed it.
    const auto next = [end](const char* from, char c) {
        const void* at = std::memchr(from, c, size_t(end - from));
        return at ? static_cast<const char*>(at) : end;
    };
    const char* start = begin;
    const char* nl = next(begin, '\n');
    const char* cr = next(begin, '\r');
    while (start < end) {
        if (nl < start) nl = next(start, '\n');
        if (cr < start) cr = next(start, '\r');
        const char* lineEnd = cr < nl ? cr : nl;
        if (lineEnd == end) break;
        // A "\r" at the end of a block may be the first half of "\r\n".
        if (lineEnd == cr && cr + 1 == end && !final) return start;
        if (!line(start, lineEnd, ++number)) {
            stop = true;
            return end;
        }
        start = lineEnd + 1;
        if (lineEnd == cr && start < end && *start == '\n') ++start;
    }
    if (!final) return start;
    if (start < end && !line(start, end, ++number)) stop = true;
    return end;
}

// split over a whole text in memory.
template <class Function> void forEachLine(const char* begin, const char* end, Function line)
{
    size_t number = 0;
    bool stop = false;
    split(begin, end, true, number, stop, line);
}

// Looks at each block a file reader takes in, before its lines are read: false stops the
// reading there, as the end of the file would.
struct NoBlockCheck {
    bool operator()(const char*, size_t, long long) const { return true; }
};

// split over the rest of an open file, read in blocks of 64 KB (more for a longer line). Gives
// the bytes read; a read error stops it as the end of the file does. check(data, size, total)
// sees each block's new bytes (total: the bytes read so far) and may stop the reading.
template <class Function, class BlockCheck = NoBlockCheck>
long long forEachLineOfFile(FILE* file, Function line, BlockCheck check = BlockCheck())
{
    std::vector<char> block(size_t(1) << 16);
    size_t held = 0, number = 0;
    long long total = 0;
    bool stop = false;
    for (;;) {
        if (held == block.size()) block.resize(2 * block.size());
        const size_t wanted = block.size() - held;
        const size_t got = std::fread(block.data() + held, 1, wanted, file);
        total += (long long)got;
        if (!check(block.data() + held, got, total)) return total;
        held += got;
        const bool final = got < wanted;
        const char* rest = split(block.data(), block.data() + held, final, number, stop, line);
        if (stop || final) return total;
        held = size_t(block.data() + held - rest);
        std::memmove(block.data(), rest, held);
    }
}

// A read-only stream buffer over an open file, for tinyobjloader's istream interface: the
// file is read in blocks as the parser goes. A check given sees each block as
// forEachLineOfFile's does; when it says stop, the stream ends there.
class FileBuffer : public std::streambuf {
public:
    using BlockCheck = bool (*)(void* user, const char* data, size_t size, long long total);
    explicit FileBuffer(FILE* file, BlockCheck check = nullptr, void* user = nullptr)
        : file(file), check(check), user(user), block(size_t(1) << 16)
    {
    }

protected:
    int_type underflow() override
    {
        const size_t got = std::fread(block.data(), 1, block.size(), file);
        total += (long long)got;
        if (got == 0 || (check && !check(user, block.data(), got, total))) return traits_type::eof();
        setg(block.data(), block.data(), block.data() + got);
        return traits_type::to_int_type(block[0]);
    }

private:
    FILE* file;
    BlockCheck check;
    void* user;
    std::vector<char> block;
    long long total = 0;
};

} // namespace objlines
