// The view and projection checks shared by the key and mouse tests.
#include "tests/app/ViewChecks.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/ViewProjection.h"
#include "render/ViewMatrix.h"
#include "scene/SceneSetup.h"
#include "tests/app/UniformProgram.h"

// Redirects the scene's shared program handles to a readable test program and checks the matrices
// that a camera move should rebuild. A test keeps this guard alive, calls startViewCase, triggers
// the input and then calls expectViewAndProjectionRebuilt, which derives its expectations from the
// camera globals as the input left them. The old handles are saved in the initialisers, before the
// body overwrites them.
UniformProgramAsPhong::UniformProgramAsPhong()
    : program(buildUniformProgram()), savedPhong(phongProgram), savedProc(procTextureProgram)
{
    phongProgram = program;
    procTextureProgram = 0;
}

UniformProgramAsPhong::~UniformProgramAsPhong()
{
    phongProgram = savedPhong;
    procTextureProgram = savedProc;
    // Deleting handle 0 is ignored by GL, so a failed build needs no special case.
    glDeleteProgram(program);
}

void startViewCase(GLuint program)
{
    viewAzimuth = 0.5;
    viewElevation = 0.25;
    viewDistance = 10.0;
    viewMatrix = Mat4();
    projMatrix = Mat4();
    const float zeros[16] = {};
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "projectionMatrix"), 1, GL_FALSE, zeros);
}

void expectViewAndProjectionRebuilt(GLuint program, const std::string& what)
{
    // The starting distance of 10 gives an orbit radius of 39, a near plane at 30 and a far plane
    // at 48, so entry 10 is (60 + 18) / -18, about -4.33.
    const double d = 29.0 + viewDistance;
    const Vec3 eye(d * std::sin(viewAzimuth) * std::cos(viewElevation),
                   3.5 + d * std::sin(viewElevation),
                   d * std::cos(viewAzimuth) * std::cos(viewElevation));
    const Vec3 eyeInView = viewMatrix.TransformPoint(eye);
    EXPECT_NEAR(eyeInView.x, 0.0, 1e-12) << what;
    EXPECT_NEAR(eyeInView.y, 0.0, 1e-12) << what;
    EXPECT_NEAR(eyeInView.z, 0.0, 1e-12) << what;
    // near = distance + 20, far = near + 18
    const double nearZ = viewDistance + 20.0;
    EXPECT_EQ(projMatrix[11], -1.0) << what;
    EXPECT_NEAR(projMatrix[10], (2.0 * nearZ + 18.0) / -18.0, 1e-13) << what;
    float uploaded[16];
    readMatrixUniform(program, "projectionMatrix", uploaded);
    // The upload holds floats, so the double is narrowed the same way before the exact comparison.
    EXPECT_EQ(uploaded[0], static_cast<float>(projMatrix[0])) << what;
    EXPECT_EQ(uploaded[10], static_cast<float>(projMatrix[10])) << what;
}
