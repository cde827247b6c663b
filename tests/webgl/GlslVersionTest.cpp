// toGlslEs: the desktop version line becomes GLSL ES 3.00 with precisions, lines kept.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "webgl/GlslVersion.h"

namespace {

const std::string precisions = glslEsPrecisions;

struct VersionCase {
    const char* name;
    std::string source;
    std::string expected;
};

// The case's name in test listings, rather than its bytes.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class GlslVersionTest : public testing::TestWithParam<VersionCase> {};

TEST_P(GlslVersionTest, Rewrites)
{
    EXPECT_EQ(toGlslEs(GetParam().source), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlslVersionTest,
    testing::Values(
        VersionCase{"FirstLine", "#version 330 core\n\nlayout(location = 0) in vec3 p;\n",
                    "#version 300 es\n" + precisions + "\nlayout(location = 0) in vec3 p;\n"},
        // The precisions join the next line, so that line 3 stays line 3.
        VersionCase{"NextLineKept", "#version 330 core\nin vec3 p;\nout vec4 c;",
                    "#version 300 es\n" + precisions + "in vec3 p;\nout vec4 c;"},
        // A directive must start its line: the precisions get one of their own.
        VersionCase{"NextLineDirective", "#version 330 core\n#define N 4\n",
                    "#version 300 es\n" + precisions + "\n#define N 4\n"},
        VersionCase{"BlanksAndCarriageReturn", "\n  #version 330 core \r\nvoid f();\r\n",
                    "\n#version 300 es\n" + precisions + "void f();\r\n"},
        VersionCase{"LastLine", "#version 330 core", "#version 300 es\n" + precisions},
        // Only the first version line is the shader's; texts without one stay as they are.
        VersionCase{"NoVersion", "vec3 calc();\n", "vec3 calc();\n"},
        VersionCase{"OtherVersion", "#version 410 core\n", "#version 410 core\n"},
        VersionCase{"Empty", "", ""}),
    [](const testing::TestParamInfo<VersionCase>& info) { return info.param.name; });

}  // namespace
