// renderScene: one loop over the object table, in its order, past the rows Q hides.
#include "scene/SceneRender.h"

#include <GL/glew.h>

#include "render/GlErrors.h"
#include "render/ProgramSelect.h"
#include "render/SharedState.h"
#include "scene/ModelviewUpload.h"
#include "scene/SceneObjects.h"
#include "scene/Textures.h"

void renderScene()
{
    GLuint current = 0;
    bool drewBeyondWall = false;
    for (int i = 0; i < objectTableRows; i++) {
        if (!sceneObjectShown(i, hideSceneObjects)) continue;
        const SceneObject& object = sceneObjects[i];
        // The program is selected first, at every change, and again where the hideable
        // objects start; each selection fetches its uniform locations anew.
        if (i == 0 || *object.program != current || i == firstHideableObject) {
            current = *object.program;
            selectProgram(current);
        }
        object.material.LoadIntoAttribs();
        sendModelviewMatrix(objectModelview(object.model));
        glBindTexture(GL_TEXTURE_2D, textureIds[object.texture]);
        glUniform1i(applyTextureLoc, 1);
        object.draw();
        glUniform1i(applyTextureLoc, 0);
        // The floor and the wall are checked one by one, the objects after them together
        // (not at all when Q leaves nothing after the wall).
        if (i < firstHideableObject) checkGlErrors();
        else drewBeyondWall = true;
    }
    if (drewBeyondWall) checkGlErrors();
}
