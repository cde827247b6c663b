// renderScene: the per-frame draws of floor, wall, ripple surface, spheres and cylinder.
#include "scene/SceneRender.h"

#include <GL/glew.h>

#include "render/GlErrors.h"
#include "render/ProgramSelect.h"
#include "render/SharedState.h"
#include "render/ViewMatrix.h"
#include "scene/FloorAndWall.h"
#include "scene/ModelviewUpload.h"
#include "scene/RippleSurface.h"
#include "scene/SceneSetup.h"
#include "scene/Textures.h"

namespace {

// Floor and back wall: one textured quad each, drawn as a 4-index strip.
void drawQuad(GLuint program, GLuint vao, const phMaterialData& material, GLuint texture)
{
    selectProgram(program);
    glBindVertexArray(vao);
    material.LoadIntoAttribs();
    sendModelviewMatrix(viewMatrix);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(applyTextureLoc, 1);
    glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_INT, nullptr);
    glUniform1i(applyTextureLoc, 0);
    checkGlErrors();
}

}  // namespace

void renderScene()
{
    drawQuad(procTextureProgram, sceneVaos[floorSlot], floorMaterial, textureIds[marbleTexture]);
    drawQuad(phongProgram, sceneVaos[wallSlot], wallMaterial, textureIds[brickWallTexture]);
    if (hideSceneObjects) return;

    // The ripple surface leaves wallMaterial current for the spheres and the cylinder.
    selectProgram(phongProgram);
    drawRippleSurface();

    Mat4 modelview = viewMatrix;
    modelview.Translate(-3.5, 1.1, 0.4);
    sendModelviewMatrix(modelview);
    glBindTexture(GL_TEXTURE_2D, textureIds[earthTexture]);
    glUniform1i(applyTextureLoc, 1);
    sphereMesh.Draw();

    modelview = viewMatrix;
    modelview.Translate(3.5, 1.1, 0.4);
    sendModelviewMatrix(modelview);
    glBindTexture(GL_TEXTURE_2D, textureIds[jupiterTexture]);
    sphereMesh.Draw();

    // The cylinder lies along x: its own y axis turned a quarter turn about z.
    modelview = viewMatrix;
    modelview.Translate(0.0, 1.1, 1.0);
    modelview.Rotate(1.5707963267948966, 0.0, 0.0, 1.0);
    sendModelviewMatrix(modelview);
    glBindTexture(GL_TEXTURE_2D, textureIds[roughWoodTexture]);
    glUniform1i(applyTextureLoc, 1);
    cylinderMesh.DrawSide();
    glBindTexture(GL_TEXTURE_2D, textureIds[greenStarTexture]);
    cylinderMesh.DrawBottomCap();
    cylinderMesh.DrawTopCap();

    checkGlErrors();
}
