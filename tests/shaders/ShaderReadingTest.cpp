// Reading code-block files, without any OpenGL context: each case writes its files to a fresh
// folder, reads them in order and checks the results, the exact text on standard error and
// the exact records appended to the registry. The registry lives for the whole process, so
// every case uses block names of its own.
#include "shaders/GlShaderMgr.h"
#include "tests/shaders/TempDir.h"
#include "tests/support/GlTestContext.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// Fifo: a FIFO nobody writes to; Zero, Urandom: links to those devices.
enum class FileKind { Text, Missing, Folder, Fifo, Zero, Urandom };

// One file of a case: what stands at its path before the read, and the result LoadShaderSource
// must return for it. The contents are written for the Text kind only; the other kinds ignore
// them.
struct FileStep {
    FileKind kind;
    std::string contents;
    bool expectedResult;
};

// What a registered block must hold. The type numbers follow the keywords: 0 for vertexshader, 1
// for fragmentshader, 2 for geometryshader, 3 for codeblock. The source is compared byte for byte,
// so blank lines, tabs and carriage returns count.
struct Record {
    int type;
    std::string name;
    std::string source;
};

// The files share one folder and are read in the order of the vector, so a later file can clash
// with a block of an earlier one. The expected error text is that of all the reads joined
// together.
struct ReadCase {
    const char* label;
    std::vector<FileStep> files;
    // "{1}", "{2}" stand for the full names of the first and second file.
    std::string expectedStderr;
    // The records of all files together, in the order they are appended. A failed read takes
    // nothing back: when the second block of a file has an unknown keyword, the first one still
    // has to be listed here.
    std::vector<Record> expectedRecords;
};

// Test names show the label only.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.label; }

FileStep text(const std::string& contents, bool result) { return {FileKind::Text, contents, result}; }

const std::string tenLinesEndingInBlock =
    "#beginglsl vertexshader rdEofBlock\n"
    "l2\nl3\nl4\nl5\nl6\nl7\nl8\nl9\n"
    "l10"; // the last line has no newline

// Line numbers in the messages count from 1 within each file, commentary and blank lines included.
// At the end of the input the number is one past the last line: 1 for an empty file, 4 after three
// lines. Reading stops at the first error, so blocks after it must not be listed: in
// EndOutsideBlock rdEndA is registered and rdEndB is not. The table copies tenLinesEndingInBlock
// while it is initialised, so that string has to be defined above it.
const ReadCase readCases[] = {
    {"CommentaryBetweenBlocks",
     {text("free text before\n"
           "#beginglsl vertexshader rdCommA\n"
           "line one\n"
           "    indented line\n"
           "#endglsl\n"
           "commentary between\n"
           "\n"
           "#beginglsl codeblock rdCommB\n"
           "#endglsl\n"
           "#beginglsl geometryshader rdCommC\n"
           "\n"
           "\t x \t\n"
           "#endglsl\n"
           "#beginglsl fragmentshader rdCommD\n"
           "last\n"
           "#endglsl", // no newline at the end of the file
           true)},
     "",
     {{0, "rdCommA", "line one\n    indented line\n"},
      {3, "rdCommB", ""},
      {2, "rdCommC", "\n\t x \t\n"},
      {1, "rdCommD", "last\n"}}},

    {"PrefixMatchedWordsAndLookalikes",
     {text("  \t#beginglslX vertexshader rdPfxA further words ignored\n"
           "#begingls not a begin line\n"
           "#BEGINGLSL codeblock case matters\n"
           "#endgls not an end line\n"
           "  #endglslfoo this text is not kept\n"
           "#beginglsl\tcodeblock\trdPfxB\n"
           "#endglsl\n",
           true)},
     "",
     {{0, "rdPfxA", "#begingls not a begin line\n#BEGINGLSL codeblock case matters\n#endgls not an end line\n"},
      {3, "rdPfxB", ""}}},

    {"BeginWithNoWords",
     {text("commentary\n#beginglsl   \nbody\n#endglsl\n", false)},
     "GlShaderMgr::AllocateShdrInfo: Invalid shader type name `'.\n"
     "     Error on line 2 of {1}.\n",
     {}},

    // A type word of escape bytes is shown escaped: it cannot clear the terminal.
    {"ControlBytesInATypeWordAreEscaped",
     {text("#beginglsl \x1b[2J name\n#endglsl\n", false)},
     "GlShaderMgr::AllocateShdrInfo: Invalid shader type name `\\x1b[2j'.\n"
     "     Error on line 1 of {1}.\n",
     {}},

    {"UnknownKeywordIsLowerCasedInMessage",
     {text("#beginglsl codeblock rdKwOk\n#endglsl\n#beginglsl PixelShader rdKwBad\n#endglsl\n", false)},
     "GlShaderMgr::AllocateShdrInfo: Invalid shader type name `pixelshader'.\n"
     "     Error on line 3 of {1}.\n",
     {{3, "rdKwOk", ""}}},

    {"CapitalsInKeyword",
     {text("#beginglsl FragmentSHADER rdCapsA\nf\n#endglsl\n"
           "#beginglsl VERTEXSHADER rdCapsB\nv\n#endglsl\n"
           "#beginglsl CodeBlock rdCapsC\nc\n#endglsl\n",
           true)},
     "",
     {{1, "rdCapsA", "f\n"}, {0, "rdCapsB", "v\n"}, {3, "rdCapsC", "c\n"}}},

    // The only case that registers a block without a name: a second one is a duplicate.
    {"KeywordButNoName",
     {text("#beginglsl codeblock\nbody\n#endglsl\n", true),
      text("\n#beginglsl VertexShader\nnever read\n#endglsl\n", false)},
     "GlShaderMgr::AllocateShdrInfo: Duplicated shader code block name `'.\n"
     "     Error on line 2 of {2}.\n",
     {{3, "", "body\n"}}},

    {"NameDefinedInTwoFiles",
     {text("#beginglsl codeblock rdDupShared\nfirst\n#endglsl\n", true),
      text("one\ntwo\n#beginglsl vertexshader rdDupOther\n#endglsl\n"
           "#beginglsl fragmentshader rdDupShared\nsecond\n#endglsl\n",
           false)},
     "GlShaderMgr::AllocateShdrInfo: Duplicated shader code block name `rdDupShared'.\n"
     "     Error on line 5 of {2}.\n",
     {{3, "rdDupShared", "first\n"}, {0, "rdDupOther", ""}}},

    {"EmptyFile",
     {text("", false)},
     "GlShaderMgr::LoadShaderSource: File contained no #beginglsl line!\n"
     "     Error on line 1 of {1}.\n",
     {}},

    {"NoBeginLineAfterThreeLines",
     {text("just\nsome words\n  \n", false)},
     "GlShaderMgr::LoadShaderSource: File contained no #beginglsl line!\n"
     "     Error on line 4 of {1}.\n",
     {}},

    {"TenLinesEndingInsideBlock",
     {text(tenLinesEndingInBlock, false)},
     "GlShaderMgr::LoadShaderSource: Unexpected EOF encountered, missing #endglsl.\n"
     "     Error on line 11 of {1}.\n",
     {{0, "rdEofBlock", "l2\nl3\nl4\nl5\nl6\nl7\nl8\nl9\nl10\n"}}},

    {"BeginInsideBlock",
     {text("#beginglsl codeblock rdNestOuter\nkept\n#beginglsl codeblock rdNestInner\nnot read\n#endglsl\n",
           false)},
     "GlShaderMgr::LoadShaderSource: Unexpected #beginglsl while reading source code.\n"
     "     Error on line 3 of {1}.\n",
     {{3, "rdNestOuter", "kept\n"}}},

    {"EndOutsideBlock",
     {text("x\n#beginglsl codeblock rdEndA\n#endglsl\n#endglsl\n#beginglsl codeblock rdEndB\n#endglsl\n", false)},
     "GlShaderMgr::LoadShaderSource: Unexpected #endglsl encountered.\n"
     "     Error on line 4 of {1}.\n",
     {{3, "rdEndA", ""}}},

    {"MissingFile",
     {{FileKind::Missing, "", false}},
     "GlShaderMgr::LoadShaderSource: Failed to open shader source file {1}.\n",
     {}},

    {"FolderInsteadOfFile",
     {{FileKind::Folder, "", false}},
     "GlShaderMgr::LoadShaderSource: Failed to open shader source file {1}.\n",
     {}},

    {"FifoInsteadOfFile",
     {{FileKind::Fifo, "", false}},
     "GlShaderMgr::LoadShaderSource: Failed to open shader source file {1}.\n",
     {}},

    {"DevZeroInsteadOfFile",
     {{FileKind::Zero, "", false}},
     "GlShaderMgr::LoadShaderSource: Failed to open shader source file {1}.\n",
     {}},

    {"DevUrandomInsteadOfFile",
     {{FileKind::Urandom, "", false}},
     "GlShaderMgr::LoadShaderSource: Failed to open shader source file {1}.\n",
     {}},

    {"CrLfLines",
     {text("note\r\n#beginglsl\tvertexshader\trdCrA\r\n  a;\r\n\r\n#endglsl\r\n"
           "#beginglsl codeblock rdCrB\r\nb\r\n#endglslX\r\n",
           true)},
     "",
     {{0, "rdCrA", "  a;\r\n\r\n"}, {3, "rdCrB", "b\r\n"}}},

    {"CrLfErrorTrailer",
     {text("a\r\nb\r\n#endglsl\r\n", false)},
     "GlShaderMgr::LoadShaderSource: Unexpected #endglsl encountered.\n"
     "     Error on line 3 of {1}.\n",
     {}},

    {"PercentSignsInFileAndBlockNames",
     {text("#beginglsl codeblock rd%s%n%d\n#endglsl\n#beginglsl codeblock rd%s%n%d\n#endglsl\n", false)},
     "GlShaderMgr::AllocateShdrInfo: Duplicated shader code block name `rd%s%n%d'.\n"
     "     Error on line 3 of {1}.\n",
     {{3, "rd%s%n%d", ""}}},
};

// Works on its own copy of the text and returns it. The searched string must not be empty: an
// empty one is found at every position and the loop would not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // string is not replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class ShaderReading : public testing::TestWithParam<ReadCase> {};

// Puts each file of the case in place, reads it with standard error captured, and compares the
// results at once; the joined messages and the new records are compared after the last read.
TEST_P(ShaderReading, ResultsMessagesAndRecords)
{
    const ReadCase& c = GetParam();
    TempDir dir;
    // Earlier cases in the same process have left their records, so the new ones are found by
    // counting from this size.
    const size_t before = GlShaderMgr::Registry().size();

    std::vector<std::string> fileNames;
    std::string err;
    for (size_t i = 0; i < c.files.size(); ++i) {
        const FileStep& step = c.files[i];
        // The "%s" is part of the real file name: a message that used the name as a format string
        // would come out changed. The first file is "file1%s.glsl".
        std::string name = "file" + std::to_string(i + 1) + "%s.glsl";
        std::string full;
        if (step.kind == FileKind::Text) full = dir.Write(name, step.contents);
        // Only the path is made; nothing is created there.
        if (step.kind == FileKind::Missing) full = dir.PathOf(name);
        if (step.kind == FileKind::Folder) {
            full = dir.PathOf(name);
            std::filesystem::create_directory(full);
        }
        if (step.kind == FileKind::Fifo || step.kind == FileKind::Zero || step.kind == FileKind::Urandom)
            full = dir.PathOf(name);
        // These assertions come before the thread is started. A failed one returns from the test,
        // and leaving with a thread not yet joined would end the whole process.
        if (step.kind == FileKind::Fifo) {
            ASSERT_EQ(mkfifo(full.c_str(), 0600), 0);
        }
        // A link lets a device stand under a name inside the test's folder, which the expected
        // message then quotes. The device behind it has no end of file, so a reader that did not
        // refuse it would read on without end.
        if (step.kind == FileKind::Zero) {
            ASSERT_EQ(symlink("/dev/zero", full.c_str()), 0);
        }
        if (step.kind == FileKind::Urandom) {
            ASSERT_EQ(symlink("/dev/urandom", full.c_str()), 0);
        }
        fileNames.push_back(full);
        bool result = true;
        // Should the open wait for a writer of a FIFO, a watchdog opens it for writing after
        // 5 s, so that a faulty reader fails instead of hanging.
        std::atomic<bool> done{false};
        // The thread runs for each kind of file but acts for a FIFO only. It uses locals by
        // reference, so it has to be joined before this turn of the loop ends.
        std::thread watchdog([&] {
            // 500 waits of 10 ms make the 5 s; looking at the flag between them lets a normal read
            // finish without that delay.
            for (int k = 0; k < 500 && !done; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!done && step.kind == FileKind::Fifo) {
                // Without O_NONBLOCK this open would itself wait for a reader if none is there.
                // With a reader waiting, it succeeds and releases that reader, and the close then
                // gives it the end of the file.
                const int fd = open(full.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) close(fd);
            }
        });
        err += captureStderr([&] { result = GlShaderMgr::LoadShaderSource(full.c_str()); });
        // Set before the join, which would otherwise last the full 5 s.
        done = true;
        watchdog.join();
        EXPECT_EQ(result, step.expectedResult) << "file " << i + 1;
    }

    std::string expectedErr = c.expectedStderr;
    // The placeholders count from 1 and the vector from 0: "{2}" becomes fileNames[1].
    for (size_t i = 0; i < fileNames.size(); ++i)
        expectedErr = replaceAll(expectedErr, "{" + std::to_string(i + 1) + "}", fileNames[i]);
    EXPECT_EQ(err, expectedErr);

    const std::vector<ShdrInfo>& registry = GlShaderMgr::Registry();
    // Stops the test on a wrong count, since the loop below would index past the end if records
    // were missing. Surplus records fail here too.
    ASSERT_EQ(registry.size() - before, c.expectedRecords.size());
    for (size_t i = 0; i < c.expectedRecords.size(); ++i) {
        const ShdrInfo& got = registry[before + i];
        const Record& want = c.expectedRecords[i];
        EXPECT_EQ(got.type, want.type) << want.name;
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.source, want.source) << want.name;
        // Reading only stores the text: no shader object exists yet, so the handle is still 0.
        EXPECT_EQ(got.shader, 0u) << want.name;
        // The lookup must give the very position of the new record, which holds only while no
        // other case has used the name.
        EXPECT_EQ(GlShaderMgr::FindShdrInfo(want.name), static_cast<int>(before + i)) << want.name;
    }
}

// The label becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, ShaderReading, testing::ValuesIn(readCases),
                         [](const testing::TestParamInfo<ReadCase>& info) { return info.param.label; });

// Registers blocks directly, without a file. The caller's own string is changed, so the keyword
// has to be a variable and is checked after each call.
TEST(ShaderRegistry, AllocateLowerCasesKeywordInPlace)
{
    std::string keyword = "GeometryShader";
    std::string err = captureStderr([&] { EXPECT_TRUE(GlShaderMgr::AllocateShdrInfo(keyword, "rgDirect")); });
    EXPECT_EQ(keyword, "geometryshader");
    EXPECT_EQ(err, "");
    int index = GlShaderMgr::FindShdrInfo("rgDirect");
    // A new record goes to the end of the registry.
    ASSERT_EQ(index, static_cast<int>(GlShaderMgr::Registry().size()) - 1);
    EXPECT_EQ(GlShaderMgr::Registry()[index].type, 2);

    // One letter too many is refused: the keyword must match whole, unlike the #beginglsl word,
    // where trailing characters are accepted. It is lower-cased even when refused, and the message
    // has no line trailer because no file is being read.
    keyword = "CODEBLOCKS";
    err = captureStderr([&] { EXPECT_FALSE(GlShaderMgr::AllocateShdrInfo(keyword, "rgDirect2")); });
    EXPECT_EQ(keyword, "codeblocks");
    EXPECT_EQ(err, "GlShaderMgr::AllocateShdrInfo: Invalid shader type name `codeblocks'.\n");
}

// A null name is treated as a file that cannot be opened and is shown as an empty name, hence the
// space before the full stop. The result starts as true so that false can only come from the call.
TEST(ShaderRegistry, NullFileNameCannotBeOpened)
{
    bool result = true;
    std::string err = captureStderr([&] { result = GlShaderMgr::LoadShaderSource(nullptr); });
    EXPECT_FALSE(result);
    EXPECT_EQ(err, "GlShaderMgr::LoadShaderSource: Failed to open shader source file .\n");
}

// Registers one name, then looks up near misses of it: other case, one letter short, one space too
// many. Each has to give -1, the answer for a name not found.
TEST(ShaderRegistry, FindIsExactAndCaseSensitive)
{
    std::string keyword = "codeblock";
    ASSERT_TRUE(GlShaderMgr::AllocateShdrInfo(keyword, "rgExactName"));
    EXPECT_GE(GlShaderMgr::FindShdrInfo("rgExactName"), 0);
    EXPECT_EQ(GlShaderMgr::FindShdrInfo("rgexactname"), -1);
    EXPECT_EQ(GlShaderMgr::FindShdrInfo("rgExactNam"), -1);
    EXPECT_EQ(GlShaderMgr::FindShdrInfo("rgExactName "), -1);
}

} // namespace
