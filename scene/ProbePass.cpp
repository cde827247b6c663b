// The pixel inspector's pass. Placed as the object-id pass places it, it draws what the frame
// drew at one pixel with the frame's state (culling, wireframe, hidden objects), writing the
// id of what is there, the eye-space position and normal, the facing, the texture coordinates
// and the sampled texture colour as raw float bits into four integer targets, read back
// exactly.
#include "scene/ProbePass.h"

#include <GL/glew.h>

#include <cstring>

#include "render/SharedState.h"
#include "render/VertexAttribs.h"
#include "render/ViewMatrix.h"
#include "scene/SceneLights.h"
#include "scene/SceneModel.h"
#include "scene/SceneObjects.h"
#include "shaders/InlineProgram.h"
#include "resets/ResetRegistry.h"

namespace {

// The shipped vertex stage's eye-space position and normal (its cofactor matrix), so that the
// model is given what the fragment stage is given.
const char* const vertexSource = R"(#version 330 core
in vec3 vertPosition;
in vec3 vertNormal;
in vec2 vertTexCoords;
uniform mat4 projectionMatrix;
uniform mat4 modelviewMatrix;
uniform int hasNormal;
out vec3 mvPosition;
out vec3 mvNormal;
out vec2 texCoords;
void main()
{
    vec4 eyePos = modelviewMatrix * vec4(vertPosition, 1.0);
    gl_Position = projectionMatrix * eyePos;
    mvPosition = eyePos.xyz / eyePos.w;
    mat3 m = mat3(modelviewMatrix);
    mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 n = cofactors * vertNormal;
    if (dot(m[0], cofactors[0]) < 0.0) n = -n;
    float normalSq = dot(n, n);
    mvNormal = hasNormal != 0 && normalSq > 0.0 ? n * inversesqrt(normalSq) : vec3(0.0);
    texCoords = vertTexCoords;
}
)";

// The attachments are unsigned integer, so each output is a uvec4 and floats travel as their bit
// patterns. drawPass unpacks the components in just this layout (id then position, normal then
// facing), so the two have to change together.
const char* const fragmentSource = R"(#version 330 core
in vec3 mvPosition;
in vec3 mvNormal;
in vec2 texCoords;
uniform uint objectId;
uniform sampler2D theTextureMap;
layout(location = 0) out uvec4 idAndPosition;
layout(location = 1) out uvec4 normalAndFacing;
layout(location = 2) out uvec4 textureCoords;
layout(location = 3) out uvec4 textureColour;
void main()
{
    idAndPosition = uvec4(objectId, floatBitsToUint(mvPosition));
    normalAndFacing = uvec4(floatBitsToUint(mvNormal), gl_FrontFacing ? 1u : 0u);
    textureCoords = uvec4(floatBitsToUint(texCoords), 0u, 0u);
    textureColour = uvec4(floatBitsToUint(texture(theTextureMap, texCoords).rgb), 0u);
}
)";

// One for each output location of the fragment stage, 0 to 3. It sizes the renderbuffers, the draw
// buffer list and the read-back alike.
constexpr int targets = 4;

// Zero names mean not made yet. The failed flag keeps a program that did not link from being tried
// again on every pass, until a release or a reset puts a fresh struct here.
struct InspectGl {
    GLuint program = 0, framebuffer = 0, colour[targets] = {}, depth = 0;
    GLint projectionLoc = -1, modelviewLoc = -1, idLoc = -1, hasNormalLoc = -1;
    bool failed = false;
};
InspectGl gl;

// Makes the objects on first use and returns at once after that. The call that makes them leaves
// the program and framebuffer bound, so it has to run after runInspectPass has saved the caller's
// bindings.
bool makeInspectGl()
{
    if (gl.program) return true;
    if (gl.failed) return false;
    // The attributes are tied to the shared locations before linking, so that the scene's own draw
    // functions can feed this program from their vertex arrays.
    gl.program = linkInlineProgram("Pixel inspector", vertexSource, fragmentSource,
                                   {{"vertPosition", attribPosition}, {"vertNormal", attribNormal},
                                    {"vertTexCoords", attribTexCoords}});
    if (!gl.program) {
        gl.failed = true;
        return false;
    }
    gl.projectionLoc = glGetUniformLocation(gl.program, "projectionMatrix");
    gl.modelviewLoc = glGetUniformLocation(gl.program, "modelviewMatrix");
    gl.idLoc = glGetUniformLocation(gl.program, "objectId");
    gl.hasNormalLoc = glGetUniformLocation(gl.program, "hasNormal");
    // glUniform1i writes to the program in use, so the program is made current first. Unit 0 is
    // the one runInspectPass activates before drawPass binds the textures.
    glUseProgram(gl.program);
    glUniform1i(glGetUniformLocation(gl.program, "theTextureMap"), 0);

    glGenRenderbuffers(targets, gl.colour);
    glGenFramebuffers(1, &gl.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gl.framebuffer);
    GLenum buffers[targets];
    for (int i = 0; i < targets; i++) {
        glBindRenderbuffer(GL_RENDERBUFFER, gl.colour[i]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA32UI, 1, 1);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_RENDERBUFFER, gl.colour[i]);
        buffers[i] = GL_COLOR_ATTACHMENT0 + i;
    }
    // The draw buffer list belongs to the framebuffer object, so setting it once is enough.
    // Without it only attachment 0 would be written.
    glDrawBuffers(targets, buffers);
    // Depth of its own lets the depth test keep the nearest surface at the pixel, whatever the
    // order of the draws.
    glGenRenderbuffers(1, &gl.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, gl.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, 1, 1);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gl.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return true;
}

void sendMatrix(GLint location, const Mat4& m)
{
    float values[16];
    m.ToFloatArray(values);
    glUniformMatrix4fv(location, 1, GL_FALSE, values);
}

// Copies the bits instead of converting the number: 0x3F800000 gives 1.0, where a cast would give
// 1065353216.
float floatOf(GLuint bits)
{
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}


// Needs the objects of makeInspectGl and unit 0 active. It changes bindings, program and viewport
// freely and leaves putting them back to runInspectPass.
InspectPassValues drawPass(const Mat4& projection, int x, int y, int width, int height)
{
    InspectPassValues out;
    glBindFramebuffer(GL_FRAMEBUFFER, gl.framebuffer);
    // The viewport keeps the frame's size but is shifted so that the wanted pixel lands on the
    // only one there is: for x = 300 the pixel centre 300.5 moves to 0.5. Shrinking the viewport
    // to 1 x 1 would squeeze the whole scene into that pixel.
    glViewport(-x, -y, width, height);
    const GLuint none[4] = {0, 0, 0, 0};
    // Integer attachments need the unsigned form of the clear. The values are passed directly, so
    // the frame's own clear colour and depth stay as they were, and an id of 0 remains where
    // nothing is drawn.
    for (int i = 0; i < targets; i++) glClearBufferuiv(GL_COLOR, i, none);
    const GLfloat farthest = 1.0f;
    glClearBufferfv(GL_DEPTH, 0, &farthest);
    glUseProgram(gl.program);
    sendMatrix(gl.projectionLoc, projection);
    // The balls are drawn with the flag at 0, which makes the vertex stage write a zero normal for
    // them; it goes to 1 before the objects.
    glUniform1i(gl.hasNormalLoc, 0);
    for (int i = 0; i < sceneLightCount(); i++) {
        const SceneLight& row = sceneLightTable[i];
        if (!row.hasMarker || !sceneLights[i].IsEnabled) continue;
        // A fresh copy for each ball, so that moving and scaling it touches neither the shared
        // view nor the next ball.
        Mat4 modelview = viewMatrix;
        modelview.Translate(row.worldPosition.x, row.worldPosition.y, row.worldPosition.z);
        modelview.Scale(0.2);
        sendMatrix(gl.modelviewLoc, modelview);
        glUniform1ui(gl.idLoc, inspectBallId + static_cast<GLuint>(i));
        markerSphere.Draw();
    }
    glUniform1i(gl.hasNormalLoc, 1);
    for (int i = 0; i < objectTableRows; i++) {
        if (!sceneObjectShown(i, hideSceneObjects)) continue;
        sendMatrix(gl.modelviewLoc, objectModelview(sceneObjects[i].model));
        glBindTexture(GL_TEXTURE_2D, textureIds[sceneObjects[i].texture]);
        glUniform1ui(gl.idLoc, static_cast<GLuint>(i + 1));
        if (i == modelObject) {
            // The id is set again for each part. Row 2, part 5 gives 3 | 5 << 16 = 327683: the low
            // 16 bits hold the row plus one, the bits above them the part.
            drawSceneModelByPart([i](size_t part) {
                glUniform1ui(gl.idLoc, static_cast<GLuint>(i + 1) | static_cast<GLuint>(part) << inspectPartShift);
            });
        } else {
            sceneObjects[i].draw();
        }
    }
    GLuint values[targets][4] = {};
    for (int i = 0; i < targets; i++) {
        glReadBuffer(GL_COLOR_ATTACHMENT0 + i);
        // GL_RGBA_INTEGER is required for an integer attachment and hands the bits over
        // unconverted. The call waits for the draws above to finish.
        glReadPixels(0, 0, 1, 1, GL_RGBA_INTEGER, GL_UNSIGNED_INT, values[i]);
    }
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // With an id of 0 the other values are just the cleared zeros, frontFacing false among them,
    // and describe no surface.
    out.id = values[0][0];
    out.position = Vec3(floatOf(values[0][1]), floatOf(values[0][2]), floatOf(values[0][3]));
    out.normal = Vec3(floatOf(values[1][0]), floatOf(values[1][1]), floatOf(values[1][2]));
    out.frontFacing = values[1][3] != 0;
    out.u = floatOf(values[2][0]);
    out.v = floatOf(values[2][1]);
    out.texture = Vec3(floatOf(values[3][0]), floatOf(values[3][1]), floatOf(values[3][2]));
    return out;
}

}  // namespace

InspectPassValues runInspectPass(const Mat4& projection, int x, int y, int width, int height)
{
    GLint drawFramebuffer = 0, readFramebuffer = 0, program = 0, unit = 0, texture = 0, viewport[4] = {0, 0, 0, 0};
    // The active unit is saved before unit 0 is selected, and the texture is asked for afterwards
    // because that query answers for the active unit. The end mirrors this: the texture goes back
    // while unit 0 is still active, the unit last.
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    glActiveTexture(GL_TEXTURE0);
    // Draw and read framebuffers are saved apart because they may differ, while binding
    // GL_FRAMEBUFFER in the pass replaces both.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_VIEWPORT, viewport);
    InspectPassValues values;
    if (makeInspectGl()) {
        values = drawPass(projection, x, y, width, height);
        glBindVertexArray(0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glUseProgram(static_cast<GLuint>(program));
    }
    glActiveTexture(static_cast<GLenum>(unit));
    return values;
}

// GL ignores zero names when deleting, so this also works when the objects were never made. The
// fresh struct clears the failed flag too, which lets the next pass try the link again.
void releaseInspectPass()
{
    if (gl.framebuffer) glDeleteFramebuffers(1, &gl.framebuffer);
    glDeleteRenderbuffers(targets, gl.colour);
    if (gl.depth) glDeleteRenderbuffers(1, &gl.depth);
    if (gl.program) glDeleteProgram(gl.program);
    gl = InspectGl{};
}

// Forgets the pass's GL objects without a GL call.
void resetInspectPassState() { gl = InspectGl{}; }

namespace {
const ResetRegistration registration("scene/InspectPass", resetInspectPassState);
}
