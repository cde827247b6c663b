// The shader files in the programs' folder build the demo's two programs cleanly, and the
// procedural floor texture behaves.
#include "lighting/LumaKit.h"
#include "lighting/phLightingRecords.h"
#include "shaders/GlShaderMgr.h"
#include "tests/assets/DemoPrograms.h"
#include "tests/assets/QuadScene.h"
#include "tests/support/GlTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string shaderLog(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, &log[0]);
    return log.c_str();
}

std::string programLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, &log[0]);
    return log.c_str();
}

TEST(ShaderFiles, BothProgramsBuildAndRegisterWithoutDiagnostics)
{
    REQUIRE_GL_CONTEXT();
    const DemoPrograms& p = demoPrograms();
    EXPECT_EQ(p.diagnostics, "");
    EXPECT_TRUE(p.loadedLumaKit);
    EXPECT_TRUE(p.loadedDemo);
    EXPECT_NE(p.vertexShader, 0u);
    EXPECT_NE(p.phongFragment, 0u);
    EXPECT_NE(p.procFragment, 0u);
    EXPECT_NE(p.phongProgram, 0u);
    EXPECT_NE(p.procTextureProgram, 0u);
    EXPECT_TRUE(p.registeredPhong);
    EXPECT_TRUE(p.registeredProc);
    // Nor any warning from the driver.
    for (GLuint shader : {p.vertexShader, p.phongFragment, p.procFragment}) EXPECT_EQ(shaderLog(shader), "");
    for (GLuint program : {p.phongProgram, p.procTextureProgram}) EXPECT_EQ(programLog(program), "");
    EXPECT_TRUE(takeGlErrors().empty());
}

// The five blocks sit in the two files with the names and types the scene asks for.
TEST(ShaderFiles, HoldTheFiveBlocks)
{
    REQUIRE_GL_CONTEXT();
    demoPrograms();
    const struct {
        const char* name;
        int type;
    } blocks[] = {{"vertexShader_PhongPhong", 0},
                  {"fragmentShader_PhongPhong", 1},
                  {"calcPhongLighting", 3},
                  {"applyTextureMap", 3},
                  {"MyProcTextureDemo", 3}};
    for (const auto& b : blocks) {
        const int k = GlShaderMgr::FindShdrInfo(b.name);
        ASSERT_GE(k, 0) << b.name;
        EXPECT_EQ(GlShaderMgr::Registry()[k].type, b.type) << b.name;
    }
    EXPECT_EQ(GlShaderMgr::Registry()[GlShaderMgr::FindShdrInfo("fragmentShader_PhongPhong")].source.rfind("#version 330", 0), 0u);
}

// The uniforms the application sets are there, in the programs that use them.
TEST(ShaderFiles, ProgramsExposeTheApplicationsUniforms)
{
    REQUIRE_GL_CONTEXT();
    const DemoPrograms& p = demoPrograms();
    for (GLuint program : {p.phongProgram, p.procTextureProgram}) {
        EXPECT_GE(glGetUniformLocation(program, "projectionMatrix"), 0);
        EXPECT_GE(glGetUniformLocation(program, "modelviewMatrix"), 0);
        EXPECT_GE(glGetUniformLocation(program, "applyTexture"), 0);
    }
    EXPECT_GE(glGetUniformLocation(p.phongProgram, "theTextureMap"), 0);
    EXPECT_GE(glGetUniformLocation(p.procTextureProgram, "currentTime"), 0);
    // The layout learned from them: std140, eight lights of the member table's size, nothing
    // else in the block.
    EXPECT_EQ(phUbo::layout.stride, phLightStd140Stride());
    EXPECT_EQ(phUbo::layout.lightSize, phMaxLights * phLightStd140Stride());
}

// The floor pattern at one animation phase, seen through the Facing quad with lighting that
// makes the fragment colour equal to the texture colour (emission 1, every other term off).
std::vector<unsigned char> floorPattern(float currentTime)
{
    const DemoPrograms& programs = demoPrograms();
    TestFramebuffer framebuffer(quadViewSize, quadViewSize);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(programs.procTextureProgram);
    phGlobalData global;
    global.EnableAmbient = global.EnableDiffuse = global.EnableSpecular = false;
    global.LoadIntoUbo();
    phMaterialData material;
    material.EmissiveColor = {1, 1, 1};
    material.LoadIntoAttribs();
    glUniform1i(glGetUniformLocation(programs.procTextureProgram, "applyTexture"), 1);
    glUniform1f(glGetUniformLocation(programs.procTextureProgram, "currentTime"), currentTime);
    drawQuad(QuadPose::Facing);
    EXPECT_TRUE(takeGlErrors().empty());
    return framebuffer.ReadRgba();
}

int maxChannelDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

TEST(ProceduralTexture, ShowsTwoMarblesMovesWithTimeAndWrapsWithoutAJump)
{
    REQUIRE_GL_CONTEXT();
    const std::vector<unsigned char> start = floorPattern(0.0f);
    const std::vector<unsigned char> nearlyOne = floorPattern(0.9999f);
    const std::vector<unsigned char> half = floorPattern(0.5f);

    // Light Carrara and dark green verde tiles both cover a good part of the view.
    int light = 0, green = 0;
    for (size_t i = 0; i < start.size(); i += 4) {
        const int r = start[i], g = start[i + 1], b = start[i + 2];
        ASSERT_EQ(start[i + 3], 255);
        if (r > 170 && g > 170 && b > 170) ++light;
        if (g > r + 40 && g > b) ++green;
    }
    const int pixels = quadViewSize * quadViewSize;
    EXPECT_GT(light, pixels / 5);
    EXPECT_GT(green, pixels / 5);

    // The motion is periodic in currentTime: just before the wrap it is all but the start.
    EXPECT_LE(maxChannelDifference(start, nearlyOne), 6);
    // Half a period later the veins have moved.
    int moved = 0;
    for (size_t i = 0; i < start.size(); ++i) moved += std::abs(start[i] - half[i]) > 16;
    EXPECT_GT(moved, pixels / 20);
}

}  // namespace
