// The perspective projection, its upload to both programs, and framebuffer resizes.
#include "app/ViewProjection.h"

#include <GL/glew.h>

#include "render/ChangeCount.h"
#include "render/GlErrors.h"
#include "render/SharedState.h"
#include "scene/SceneSetup.h"
#include "variants/ProgramVariants.h"

// Into the program and every lighting variant of it, whichever of them draws next.
static void uploadProjection(GLuint program, const float matrix[16])
{
    for (GLuint each : programAndVariants(program)) {
        glUseProgram(each);
        glUniformMatrix4fv(glGetUniformLocation(each, "projectionMatrix"), 1, GL_FALSE, matrix);
    }
}

void updateProjection()
{
    // Compare the window's aspect with 8:6 and widen or heighten the 16 x 12 view at depth 20.
    const double ratio = (windowWidth * 6.0) / (windowHeight * 8.0);
    double halfWidth, halfHeight;
    if (ratio > 1.0) {
        halfWidth = ratio * 8.0;
        halfHeight = 6.0;
    } else {
        halfWidth = 8.0;
        halfHeight = 6.0 / ratio;
    }
    // The depth range runs from 9 units in front of the pivot to 9 behind it; the frustum is
    // scaled with the near plane so that the field of view never changes.
    const double nearZ = viewDistance + 20.0;
    const double farZ = (nearZ + 9.0) - (-9.0);
    const double scale = nearZ / 20.0;
    projMatrix.SetFrustum(-halfWidth * scale, halfWidth * scale, -halfHeight * scale,
                          halfHeight * scale, nearZ, farZ);

    float matrix[16];
    projMatrix.ToFloatArray(matrix);
    // A program that failed to link (handle 0) is skipped.
    if (glIsProgram(phongProgram)) {
        checkGlErrors();
        uploadProjection(phongProgram, matrix);
    }
    if (glIsProgram(procTextureProgram)) uploadProjection(procTextureProgram, matrix);
    checkGlErrors();
}

void applyFramebufferSize(int width, int height)
{
    glViewport(0, 0, width, height);
    // A minimised window reports 0 x 0; the stored size stays at least 1 so that the
    // projection never divides by zero.
    windowWidth = width == 0 ? 1 : width;
    windowHeight = height == 0 ? 1 : height;
    updateProjection();
}

void onFramebufferSize(GLFWwindow* /*window*/, int width, int height)
{
    noteSceneChange();
    applyFramebufferSize(width, height);
}
