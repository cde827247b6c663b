// Programs written in the code: their inputs at the locations given, and a failed compile
// reported with the driver's whole log.
#include "shaders/InlineProgram.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/GlTestContext.h"

namespace {

const char* const fragmentSource = R"(#version 330 core
out vec4 colour;
void main() { colour = vec4(1.0); }
)";

TEST(InlineProgram, InputsSitAtTheLocationsGiven)
{
    REQUIRE_GL_CONTEXT();
    const char* const vertexSource = R"(#version 330 core
in vec3 position;
in vec3 colour;
out vec3 passed;
void main() { gl_Position = vec4(position, 1.0); passed = colour; }
)";
    const char* const passedColour = R"(#version 330 core
in vec3 passed;
out vec4 fragmentColour;
void main() { fragmentColour = vec4(passed, 1.0); }
)";
    const GLuint program = linkInlineProgram("Test", vertexSource, passedColour, {{"position", 2}, {"colour", 5}});
    ASSERT_NE(program, 0u);
    EXPECT_EQ(glGetAttribLocation(program, "position"), 2);
    EXPECT_EQ(glGetAttribLocation(program, "colour"), 5);
    glDeleteProgram(program);
}

TEST(InlineProgram, AFailedCompileNamesItsOwnerAndGivesTheWholeLog)
{
    REQUIRE_GL_CONTEXT();
    // Forty undeclared names: a log far longer than a fixed buffer of a few hundred bytes.
    std::string vertexSource = "#version 330 core\nvoid main() {\n";
    for (int i = 0; i < 40; i++) vertexSource += "  gl_Position = vec4(undeclared" + std::to_string(i) + ");\n";
    vertexSource += "}\n";
    GLuint program = 1;
    const std::string err = captureStderr([&] {
        program = linkInlineProgram("Test guides", vertexSource.c_str(), fragmentSource, {});
    });
    EXPECT_EQ(program, 0u);
    const std::string prefix = "Test guides: shader not compiled: ";
    ASSERT_EQ(err.compare(0, prefix.size(), prefix), 0) << err;
    EXPECT_EQ(err.back(), '\n');
    EXPECT_NE(err.find("undeclared0"), std::string::npos) << err;
    EXPECT_NE(err.find("undeclared39"), std::string::npos) << err;
}

}  // namespace
