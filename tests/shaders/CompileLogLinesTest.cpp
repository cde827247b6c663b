// Compiler log lines mapped back to the shader file lines they came from, without a GL
// context: a table of logs and texts, and the file and line that reading records per block.
#include "shaders/CompileLogLines.h"
#include "shaders/GlShaderMgr.h"
#include "tests/shaders/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The three texts of the demo's Phong fragment shader, in the order they are compiled:
// fragmentShader_PhongPhong (36 lines from line 82 of MyShadersDemo.glsl), calcPhongLighting
// (106 lines from line 28 of LumaKit.glsl), applyTextureMap (8 lines from line 121).
const std::vector<ShaderTextOrigin> phongFragment = {
    {"MyShadersDemo.glsl", 82, 36}, {"LumaKit.glsl", 28, 106}, {"MyShadersDemo.glsl", 121, 8}};
// The vertex shader alone: 51 lines from line 28.
const std::vector<ShaderTextOrigin> vertexShader = {{"MyShadersDemo.glsl", 28, 51}};

struct LogCase {
    const char* label;
    std::vector<ShaderTextOrigin> texts;
    std::string log;
    std::string expected;
};

void PrintTo(const LogCase& c, std::ostream* os) { *os << c.label; }

const LogCase logCases[] = {
    {"MesaFormInOneText", vertexShader, "0:31(2): error: `undeclaredThing' undeclared\n",
     "MyShadersDemo.glsl:58: error: `undeclaredThing' undeclared\n"},
    {"CommonFormInOneText", vertexShader, "ERROR: 0:31: 'undeclaredThing' : undeclared identifier\n",
     "MyShadersDemo.glsl:58: ERROR: 'undeclaredThing' : undeclared identifier\n"},
    {"WarningOfTheCommonForm", vertexShader, "WARNING: 0:1: extension not supported\n",
     "MyShadersDemo.glsl:28: WARNING: extension not supported\n"},
    // Mesa numbers the texts as one: the lines run on from one text into the next.
    {"FirstLineOfEachText", phongFragment,
     "0:1(1): error: a\n0:37(1): error: b\n0:143(1): error: c\n",
     "MyShadersDemo.glsl:82: error: a\nLumaKit.glsl:28: error: b\nMyShadersDemo.glsl:121: error: c\n"},
    {"LastLineOfEachText", phongFragment,
     "0:36(1): error: a\n0:142(1): error: b\n0:150(1): error: c\n",
     "MyShadersDemo.glsl:117: error: a\nLumaKit.glsl:133: error: b\nMyShadersDemo.glsl:128: error: c\n"},
    {"ErrorInTheThirdText", phongFragment,
     "0:147(2): error: syntax error, unexpected RETURN, expecting ';' or '{'\n",
     "MyShadersDemo.glsl:125: error: syntax error, unexpected RETURN, expecting ';' or '{'\n"},
    {"CommonFormInTheSecondText", phongFragment, "ERROR: 0:50: 'x' : syntax error\n",
     "LumaKit.glsl:41: ERROR: 'x' : syntax error\n"},
    // A driver that numbers text by text names the text first.
    {"TextNumberedOnItsOwn", phongFragment, "2:5(3): error: a\nERROR: 1:14: b\n",
     "MyShadersDemo.glsl:125: error: a\nLumaKit.glsl:41: ERROR: b\n"},
    // The end of the input: the line after the last text, its #endglsl line.
    {"OnePastTheEnd", phongFragment, "0:151(1): error: syntax error, unexpected end of file\n",
     "MyShadersDemo.glsl:129: error: syntax error, unexpected end of file\n"},
    {"LinesThatPointAtNoText", phongFragment,
     "0:0(0): error: no line\n0:152(1): error: too far\n3:1(1): error: no such text\n"
     "0:99999999999(1): error: too long a number\n",
     ""},
    {"NeitherForm", phongFragment,
     "0(31) : error C1008: undefined variable \"x\"\nerror: linking failed\n0:31: no column\n"
     "ERROR: 0:31 missing colon\n",
     ""},
    {"EmptyLog", phongFragment, "", ""},
    // Only the lines of either form come again, in the order of the log.
    {"MixedLog", vertexShader,
     "0:3(1): warning: unused\nsomething else\nERROR: 0:4: bad\n", "MyShadersDemo.glsl:30: warning: unused\nMyShadersDemo.glsl:31: ERROR: bad\n"},
    {"CarriageReturnsEndingLogLines", vertexShader, "0:2(1): error: a\r\n",
     "MyShadersDemo.glsl:29: error: a\n"},
    {"TextsOfUnknownOrigin", {{"", 0, 10}}, "0:2(1): error: a\n", ""},
    {"NoTexts", {}, "0:2(1): error: a\n", ""},
};

class CompileLogLines : public testing::TestWithParam<LogCase> {};

TEST_P(CompileLogLines, MapsToFileLines)
{
    const LogCase& c = GetParam();
    EXPECT_EQ(translateCompileLog(c.log, c.texts), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Logs, CompileLogLines, testing::ValuesIn(logCases),
                         [](const testing::TestParamInfo<LogCase>& info) { return info.param.label; });

// The file and line of each block's first text line, as the compiler log needs them.
TEST(BlockOrigin, ReadingRecordsFileAndFirstTextLine)
{
    TempDir dir;
    const std::string file = dir.Write("origin.glsl",
                                       "commentary\n"
                                       "#beginglsl vertexshader originVert\n"
                                       "line 3\n"
                                       "#endglsl\n"
                                       "\n"
                                       "#beginglsl codeblock originEmpty\n"
                                       "#endglsl\n");
    ASSERT_TRUE(GlShaderMgr::LoadShaderSource(file.c_str()));
    const ShdrInfo& vert = GlShaderMgr::Registry().at(GlShaderMgr::FindShdrInfo("originVert"));
    EXPECT_EQ(vert.fileName, file);
    EXPECT_EQ(vert.firstLine, 3);
    const ShdrInfo& empty = GlShaderMgr::Registry().at(GlShaderMgr::FindShdrInfo("originEmpty"));
    EXPECT_EQ(empty.fileName, file);
    EXPECT_EQ(empty.firstLine, 7);
}

}  // namespace
