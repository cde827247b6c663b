// The object-id pass: every drawn row of the table in one flat colour, its row number plus one,
// into a one-pixel framebuffer whose viewport is moved so that the pixel asked for lands on it.
#include "scene/ObjectPick.h"
#include "resets/ResetRegistry.h"

#include <GL/glew.h>

#include "render/SharedState.h"
#include "render/VertexAttribs.h"
#include "scene/SceneObjects.h"
#include "shaders/InlineProgram.h"

namespace {

// Finds the table row visible at a pixel by drawing the rows in id colours and reading one pixel
// back. pickSceneObject saves the GL state, aims the viewport, runs drawSceneObjectIds and decodes
// the red byte with objectRowOfId. Both drawing entry points go through makePickGl, which creates
// the program and framebuffer at first use. The id travels in one 8-bit channel with 0 kept for no
// object, so it can tell at most 255 rows apart.
const char* const vertexSource = R"(#version 330 core
in vec3 vertPosition;
uniform mat4 projectionMatrix;
uniform mat4 modelviewMatrix;
void main() { gl_Position = projectionMatrix * modelviewMatrix * vec4(vertPosition, 1.0); }
)";

const char* const fragmentSource = R"(#version 330 core
uniform vec4 objectId;
out vec4 fragmentColor;
void main() { fragmentColor = objectId; }
)";

struct PickGl {
    GLuint program = 0, framebuffer = 0, colour = 0, depth = 0;
    GLint projectionLoc = -1, modelviewLoc = -1, idLoc = -1;
    bool failed = false;
};
PickGl gl;

bool makePickGl()
{
    if (gl.program) return true;
    if (gl.failed) return false;
    // Binding vertPosition to attribPosition, the location the surfaces' vertex arrays fill, lets
    // the rows' own draw functions feed this shader unchanged.
    gl.program = linkInlineProgram("Object pick", vertexSource, fragmentSource, {{"vertPosition", attribPosition}});
    if (!gl.program) {
        // Remembered so that later picks return at once instead of building the program again.
        gl.failed = true;
        return false;
    }
    gl.projectionLoc = glGetUniformLocation(gl.program, "projectionMatrix");
    gl.modelviewLoc = glGetUniformLocation(gl.program, "modelviewMatrix");
    gl.idLoc = glGetUniformLocation(gl.program, "objectId");

    glGenRenderbuffers(1, &gl.colour);
    glBindRenderbuffer(GL_RENDERBUFFER, gl.colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1, 1);
    glGenRenderbuffers(1, &gl.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, gl.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, 1, 1);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // Made with the framebuffers found bound left as they were: the pass may draw into them.
    GLint drawFramebuffer = 0, readFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGenFramebuffers(1, &gl.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gl.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, gl.colour);
    // With the depth test on, this attachment makes the nearest row win; without a depth buffer
    // the test would pass for every fragment and the last row drawn would show.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gl.depth);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    return true;
}

void sendMatrix(GLint location, const Mat4& m)
{
    float values[16];
    m.ToFloatArray(values);
    glUniformMatrix4fv(location, 1, GL_FALSE, values);
}

}  // namespace

int pickSceneObject(const Mat4& projection, int x, int y, int width, int height)
{
    // Also covers a width or height of 0, since no x or y can then be inside; no GL call has been
    // made yet.
    if (x < 0 || y < 0 || x >= width || y >= height) return noObjectPicked;
    GLint drawFramebuffer = 0, readFramebuffer = 0, program = 0, viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (!makePickGl()) return noObjectPicked;

    glBindFramebuffer(GL_FRAMEBUFFER, gl.framebuffer);
    // For a pick at (300, 200) in 800 x 600 the viewport starts at (-300, -200), which puts that
    // pixel at (0, 0). The full size is kept so that the projection scales as in the frame.
    glViewport(-x, -y, width, height);
    drawSceneObjectIds(projection);
    // Zero decodes to no object, so a read that GL refuses gives noObjectPicked.
    unsigned char pixel[4] = {0, 0, 0, 0};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);

    // The vertex array found on entry is not restored, so the caller must bind its own before
    // drawing again.
    glBindVertexArray(0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glUseProgram(static_cast<GLuint>(program));
    return objectRowOfId(pixel[0]);
}

bool drawSceneObjectIds(const Mat4& projection)
{
    if (!makePickGl()) return false;
    const GLfloat none[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const GLfloat farthest = 1.0f;
    // glClearBufferfv takes its values directly, so the context's clear colour and clear depth
    // stay as they were.
    glClearBufferfv(GL_COLOR, 0, none);
    glClearBufferfv(GL_DEPTH, 0, &farthest);
    glUseProgram(gl.program);
    sendMatrix(gl.projectionLoc, projection);
    for (int i = 0; i < objectTableRows; i++) {
        if (!sceneObjectShown(i, hideSceneObjects)) continue;
        sendMatrix(gl.modelviewLoc, objectModelview(sceneObjects[i].model));
        // The id comes from the table index, so skipped rows do not shift it. In an 8-bit buffer
        // row 0 is stored as 1 and row 9 as 10.
        glUniform4f(gl.idLoc, static_cast<float>(i + 1) / 255.0f, 0.0f, 0.0f, 1.0f);
        sceneObjects[i].draw();
    }
    return true;
}

int objectRowOfId(unsigned char red)
{
    const int row = static_cast<int>(red) - 1;
    // Red 0 gives row -1 and is refused, as is an id past the table: with 12 rows, red 12 is row
    // 11 and red 13 is no object.
    return row >= 0 && row < objectTableRows ? row : noObjectPicked;
}

void releaseObjectPick()
{
    if (gl.framebuffer) glDeleteFramebuffers(1, &gl.framebuffer);
    if (gl.colour) glDeleteRenderbuffers(1, &gl.colour);
    if (gl.depth) glDeleteRenderbuffers(1, &gl.depth);
    if (gl.program) glDeleteProgram(gl.program);
    // The fresh record also clears failed, so the next pick tries to build the program again.
    gl = PickGl{};
}

void resetObjectPickState() { gl = PickGl{}; }

namespace {
const ResetRegistration registration("scene/ObjectPick", resetObjectPickState);
}
