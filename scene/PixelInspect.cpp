// The pixel inspector's pass and its record. A one-pixel pass, placed as the object-id pass
// places it, draws what the frame drew there with the frame's state, writing the object's id,
// the eye-space position and normal, the facing, the texture coordinates and the sampled
// texture colour as raw float bits into four integer targets. The CPU model then lights the
// point from those values.
#include "scene/PixelInspect.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/Console.h"
#include "render/SharedState.h"
#include "render/ViewMatrix.h"
#include "scene/SceneLights.h"
#include "scene/SceneObjects.h"
#include "scene/SceneSetup.h"
#include "shaders/InlineProgram.h"

namespace {

// The shipped vertex stage's eye-space position and normal (its cofactor matrix), so that the
// model is given what the fragment stage is given.
const char* const vertexSource = R"(#version 330 core
layout(location = 0) in vec3 vertPosition;
layout(location = 1) in vec3 vertNormal;
layout(location = 2) in vec2 vertTexCoords;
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

// Every output is an unsigned integer, so the floats pass through the targets bit for bit, with no
// rounding, clamping or blending. runPass unpacks the words in exactly this order; change the two
// together.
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

// One target for each output of the fragment stage; the colour array, the draw buffers and the
// read-back loop are all sized by it.
constexpr int targets = 4;
// Id 0 is what the clear leaves, so it means that nothing was drawn. The object rows must stay
// fewer than this number, or an object's id would be taken for a ball's.
constexpr GLuint firstBallId = 1000;  // ids of the light balls; objects are their row + 1

// The pass's GL objects, made on the first inspection and kept until releasePixelInspect. A
// nonzero program means that they are ready; failed stops a program that did not link from being
// tried again at each inspection.
struct InspectGl {
    GLuint program = 0, framebuffer = 0, colour[targets] = {}, depth = 0;
    GLint projectionLoc = -1, modelviewLoc = -1, idLoc = -1, hasNormalLoc = -1;
    bool failed = false;
};
InspectGl gl;

// x and y are the window position that the title shows; fbX and fbY are the framebuffer pixel,
// counted from the bottom. They outlive pending, because an inspection repeated after an edit uses
// the same place.
struct Request {
    bool pending = false;
    int x = 0, y = 0, fbX = 0, fbY = 0;
};
Request request;

// Tells whether last may be shown. Clearing resets this flag and leaves last alone, so that its
// serial goes on counting.
bool haveInspection = false;
PixelInspection last;
// What the last inspection was computed under: an edit of the lighting or of the material
// there computes it again (the same pixel, the same view), without printing it again.
struct Under {
    unsigned long records = 0;
    Mat4 view;
    int width = 0, height = 0;
    phMaterialData material;
};
Under under;

// Leaves its program and framebuffer bound, so the caller must have saved those bindings before
// the call. When linking fails it returns before binding anything.
bool makeInspectGl()
{
    if (gl.program) return true;
    if (gl.failed) return false;
    gl.program = linkInlineProgram("Pixel inspector", vertexSource, fragmentSource);
    if (!gl.program) {
        gl.failed = true;
        return false;
    }
    gl.projectionLoc = glGetUniformLocation(gl.program, "projectionMatrix");
    gl.modelviewLoc = glGetUniformLocation(gl.program, "modelviewMatrix");
    gl.idLoc = glGetUniformLocation(gl.program, "objectId");
    gl.hasNormalLoc = glGetUniformLocation(gl.program, "hasNormal");
    // glUniform1i writes to the program in use, so this has to come first. The sampler's unit 0 is
    // the one runPass binds the textures on.
    glUseProgram(gl.program);
    glUniform1i(glGetUniformLocation(gl.program, "theTextureMap"), 0);

    glGenRenderbuffers(targets, gl.colour);
    glGenFramebuffers(1, &gl.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gl.framebuffer);
    GLenum buffers[targets];
    for (int i = 0; i < targets; i++) {
        glBindRenderbuffer(GL_RENDERBUFFER, gl.colour[i]);
        // 32-bit unsigned channels hold a float's whole bit pattern; a normalized format would
        // convert it. One pixel is enough, as the viewport moves the wanted pixel there.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA32UI, 1, 1);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_RENDERBUFFER, gl.colour[i]);
        buffers[i] = GL_COLOR_ATTACHMENT0 + i;
    }
    // The list of draw buffers belongs to the framebuffer, so setting it once is enough. Without
    // it only the first attachment would be written.
    glDrawBuffers(targets, buffers);
    glGenRenderbuffers(1, &gl.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, gl.depth);
    // The pass needs its own depth, so that the nearest surface at the pixel wins whatever the
    // order of drawing.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, 1, 1);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gl.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return true;
}

// Writes to the program in use, so gl.program must be current. The values go out untransposed, in
// the column order GL expects.
void sendMatrix(GLint location, const Mat4& m)
{
    float values[16];
    m.ToFloatArray(values);
    glUniformMatrix4fv(location, 1, GL_FALSE, values);
}

// Undoes the shader's floatBitsToUint: the bits 0x3F800000 give 1.0. A cast would convert the
// integer's value instead, and reading through a float pointer would break the aliasing rules.
float floatOf(GLuint bits)
{
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// The pass: every drawn row and light ball with its id, the pixel's values read back.
struct PassValues {
    // 0 when the pass drew nothing at the pixel; the other fields then hold only cleared zeros.
    GLuint id = 0;
    Vec3 position, normal, texture;
    bool frontFacing = true;
    double u = 0.0, v = 0.0;
};

// Draws the scene into the one-pixel framebuffer and reads the four targets back. It changes the
// framebuffer, viewport, program and texture bindings, which inspectPixel puts back afterwards.
PassValues runPass(const Mat4& projection, int x, int y, int width, int height)
{
    PassValues out;
    glBindFramebuffer(GL_FRAMEBUFFER, gl.framebuffer);
    // The viewport keeps the frame's full size but is shifted so that pixel (x, y) lands on (0,
    // 0). For pixel (300, 200) of 800 by 600 it starts at (-300, -200), and the rest falls outside
    // the framebuffer.
    glViewport(-x, -y, width, height);
    const GLuint none[4] = {0, 0, 0, 0};
    // Integer targets need this typed clear; glClear's floating-point colour is undefined for
    // them.
    for (int i = 0; i < targets; i++) glClearBufferuiv(GL_COLOR, i, none);
    const GLfloat farthest = 1.0f;
    glClearBufferfv(GL_DEPTH, 0, &farthest);
    glUseProgram(gl.program);
    sendMatrix(gl.projectionLoc, projection);
    glActiveTexture(GL_TEXTURE0);
    // Balls are drawn without a normal: the shader then writes a zero vector, whatever normals the
    // sphere's mesh has.
    glUniform1i(gl.hasNormalLoc, 0);
    for (int i = 0; i < sceneLightCount(); i++) {
        const SceneLight& row = sceneLightTable[i];
        // A light that is off, or has no marker, has no ball to be hit.
        if (!row.hasMarker || !sceneLights[i].IsEnabled) continue;
        // Translate comes before Scale, so the ball is shrunk about its own centre and its world
        // position is not scaled.
        Mat4 modelview = viewMatrix;
        modelview.Translate(row.worldPosition.x, row.worldPosition.y, row.worldPosition.z);
        modelview.Scale(0.2);
        sendMatrix(gl.modelviewLoc, modelview);
        glUniform1ui(gl.idLoc, firstBallId + static_cast<GLuint>(i));
        markerSphere.Draw();
    }
    glUniform1i(gl.hasNormalLoc, 1);
    for (int i = 0; i < objectTableRows; i++) {
        // Rows that are hidden or not drawn are left out, so that they cannot cover what the pixel
        // really shows.
        if (sceneObjectHidden(i, hideSceneObjects) || !sceneObjectDrawn(i)) continue;
        sendMatrix(gl.modelviewLoc, objectModelview(sceneObjects[i].model));
        glBindTexture(GL_TEXTURE_2D, textureIds[sceneObjects[i].texture]);
        glUniform1ui(gl.idLoc, static_cast<GLuint>(i + 1));
        sceneObjects[i].draw();
    }
    GLuint values[targets][4] = {};
    for (int i = 0; i < targets; i++) {
        // glReadPixels reads one attachment at a time, and integer attachments must be read with
        // an _INTEGER format; a plain GL_RGBA read would be a GL error.
        glReadBuffer(GL_COLOR_ATTACHMENT0 + i);
        glReadPixels(0, 0, 1, 1, GL_RGBA_INTEGER, GL_UNSIGNED_INT, values[i]);
    }
    // The read buffer is kept by the framebuffer, so it is set back to the first attachment after
    // the loop.
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    out.id = values[0][0];
    out.position = Vec3(floatOf(values[0][1]), floatOf(values[0][2]), floatOf(values[0][3]));
    out.normal = Vec3(floatOf(values[1][0]), floatOf(values[1][1]), floatOf(values[1][2]));
    out.frontFacing = values[1][3] != 0;
    out.u = floatOf(values[2][0]);
    out.v = floatOf(values[2][1]);
    out.texture = Vec3(floatOf(values[3][0]), floatOf(values[3][1]), floatOf(values[3][2]));
    return out;
}

// World from eye space: the view is a rotation R and a translation t, so world = R^T (p - t).
Vec3 worldPoint(const Vec3& eye)
{
    // Elements 12 to 14 are the translation. With no rotation and a translation of (0, 0, -10),
    // the eye point (1, 2, -10) gives (1, 2, 0). The transpose is the inverse only while the view
    // has no scaling.
    const Vec3 p(eye.x - viewMatrix[12], eye.y - viewMatrix[13], eye.z - viewMatrix[14]);
    return Vec3(viewMatrix.At(0, 0) * p.x + viewMatrix.At(1, 0) * p.y + viewMatrix.At(2, 0) * p.z,
                viewMatrix.At(0, 1) * p.x + viewMatrix.At(1, 1) * p.y + viewMatrix.At(2, 1) * p.z,
                viewMatrix.At(0, 2) * p.x + viewMatrix.At(1, 2) * p.y + viewMatrix.At(2, 2) * p.z);
}

// Exact comparison is meant here and in the two functions below: the values are copies of the
// stored ones, so any difference is a change.
bool sameVec(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool sameMaterial(const phMaterialData& a, const phMaterialData& b)
{
    return sameVec(a.EmissiveColor, b.EmissiveColor) && sameVec(a.AmbientColor, b.AmbientColor) &&
           sameVec(a.DiffuseColor, b.DiffuseColor) && sameVec(a.SpecularColor, b.SpecularColor) &&
           a.SpecularExponent == b.SpecularExponent && a.MaterialFlag == b.MaterialFlag;
}
bool sameView(const Mat4& a, const Mat4& b)
{
    for (int k = 0; k < 16; k++)
        if (a[k] != b[k]) return false;
    return true;
}

// The material the frame draws at the inspected point now.
phMaterialData materialThere(const PixelInspection& p)
{
    // Objects use their row's material; a ball has only its light's diffuse colour as emission,
    // read now so that an edit of the light shows up. With neither, the default material comes
    // back.
    if (p.object >= 0) return sceneObjects[p.object].material;
    phMaterialData glow;
    if (p.lightBall >= 0) glow.EmissiveColor = sceneLights[p.lightBall].DiffuseColor;
    return glow;
}

// The lighting or the material there changed since the last inspection, the view did not.
bool editedSinceInspection()
{
    // Once the view or the size differs, the same pixel may show something else, so the old record
    // stays as it is until the next request.
    return haveInspection && sameView(viewMatrix, under.view) && windowWidth == under.width &&
           windowHeight == under.height &&
           (phLastLoaded().serial != under.records || !sameMaterial(materialThere(last), under.material));
}

// Clamped first, then rounded to the nearest step: 0.5 gives 127.5 and so 128, and 1.7 gives 255.
int to255(double c) { return static_cast<int>(std::lround(std::clamp(c, 0.0, 1.0) * 255.0)); }

// "back wall" as "Back wall", as the Materials list titles it.
std::string titleOf(const std::string& name)
{
    // Only a plain a to z is raised; an empty name or any other first character passes unchanged.
    std::string title = name;
    if (!title.empty() && title[0] >= 'a' && title[0] <= 'z') title[0] = static_cast<char>(title[0] - 'a' + 'A');
    return title;
}

// The procedural pattern's colour found from the frame: the texture multiplies the clamped
// primary colour, the specular colour is added after, so each channel is (screen - specular)
// / primary where the primary colour is not zero and the sum did not clamp.
Vec3 textureFromFrame(const LightingTerms& t, const int screen[3])
{
    const double p[3] = {t.primaryClamped.x, t.primaryClamped.y, t.primaryClamped.z};
    const double s[3] = {t.specularClamped.x, t.specularClamped.y, t.specularClamped.z};
    double c[3];
    // A screen value of 153 is 0.6; with specular 0.1 and primary 0.5 the texture is 1.0. Where
    // the primary is 0 the texture cannot be found, and 1 stands in, which leaves the product at
    // 0.
    for (int i = 0; i < 3; i++) c[i] = p[i] > 0.0 ? std::clamp((screen[i] / 255.0 - s[i]) / p[i], 0.0, 1.0) : 1.0;
    return Vec3(c[0], c[1], c[2]);
}

}  // namespace

// Adds the translation that worldPoint takes off again, so only the rotation is left: a direction
// must not move with the camera's position.
Vec3 worldDirectionOf(const Vec3& eye)
{
    return worldPoint(Vec3(eye.x + viewMatrix[12], eye.y + viewMatrix[13], eye.z + viewMatrix[14]));
}

// Needs the finished frame in the current read framebuffer and the projection it was drawn with.
// The fb arguments choose the pixel; x and y are only recorded for the title.
PixelInspection inspectPixel(const Mat4& projection, int fbX, int fbY, int fbWidth, int fbHeight, int x, int y)
{
    PixelInspection r;
    r.x = x;
    r.y = y;
    r.name = "nothing";
    // Outside the frame there is no pixel to read; the record says "nothing" and holds no colour
    // from the screen.
    if (fbX < 0 || fbY < 0 || fbX >= fbWidth || fbY >= fbHeight) return r;

    unsigned char pixel[4] = {0, 0, 0, 0};
    // Read before the pass, which binds its own framebuffer for reading too.
    glReadPixels(fbX, fbY, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    for (int i = 0; i < 3; i++) r.onScreen[i] = pixel[i];

    // Saved before makeInspectGl, since making the objects already changes the program and the
    // framebuffer.
    GLint drawFramebuffer = 0, readFramebuffer = 0, program = 0, texture = 0, viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (!makeInspectGl()) return r;
    const PassValues pass = runPass(projection, fbX, fbY, fbWidth, fbHeight);
    // The vertex array is set to 0, not put back; code that draws next must bind its own.
    glBindVertexArray(0);
    // Draw and read bindings are restored apart, because the pass bound both at once and the
    // caller's two may differ.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    glUseProgram(static_cast<GLuint>(program));

    SurfacePoint point{pass.position, pass.normal, pass.frontFacing};
    // Id 1002 is light index 2, named "light ball 3" because names count from 1.
    if (pass.id >= firstBallId && pass.id < firstBallId + phMaxLights) {
        r.lightBall = static_cast<int>(pass.id - firstBallId);
        r.name = "light ball " + std::to_string(r.lightBall + 1);
        r.material.EmissiveColor = sceneLights[r.lightBall].DiffuseColor;  // its glow, as drawn
    } else if (pass.id >= 1 && pass.id <= static_cast<GLuint>(objectTableRows)) {
        r.object = static_cast<int>(pass.id) - 1;
        r.name = titleOf(sceneObjects[r.object].name);
        r.material = sceneObjects[r.object].material;
        r.textured = true;
        // This row's own program makes its pattern, so the texture sampled by the pass is not what
        // the frame shows there.
        r.proceduralTexture = sceneObjects[r.object].program == &procTextureProgram;
    } else {
        // Nothing was drawn at the pixel: the record keeps the background's screen colour and the
        // name "nothing".
        return r;
    }
    r.eyePosition = pass.position;
    r.u = pass.u;
    r.v = pass.v;
    r.textureColor = pass.texture;
    // Lit first without a texture, because textureFromFrame needs the clamped primary and specular
    // colours. A textured object is then lit again with its texture colour; a ball keeps this
    // first result.
    r.terms = evaluateLighting(globalLighting, sceneLights, r.material, point, nullptr);
    // This colour is derived from the screen itself, so for such a surface a small difference says
    // little about whether the lighting agrees.
    if (r.proceduralTexture) r.textureColor = textureFromFrame(r.terms, r.onScreen);
    if (r.textured) r.terms = evaluateLighting(globalLighting, sceneLights, r.material, point, &r.textureColor);
    r.position = worldPoint(pass.position);
    // Taken from the lighting terms rather than from the pass, so that it is the normal the model
    // lit with.
    r.normal = worldDirectionOf(r.terms.normal);
    r.toEye = worldDirectionOf(r.terms.toEye);
    const Vec3& c = r.terms.color;
    r.computed[0] = to255(c.x);
    r.computed[1] = to255(c.y);
    r.computed[2] = to255(c.z);
    // The largest gap of the three channels: computed 200 100 50 against 198 100 53 gives 3.
    for (int i = 0; i < 3; i++) r.difference = std::max(r.difference, std::abs(r.computed[i] - r.onScreen[i]));
    return r;
}

// Only notes the place; the GL work waits for runRequestedInspection. A later request replaces one
// still pending.
void requestPixelInspection(double x, double y, int windowWidth, int windowHeight, int fbWidth, int fbHeight)
{
    // Window units may differ from framebuffer pixels, as on high-density displays. A window size
    // of 0 gives the scale 1 instead of a division by zero.
    const double sx = windowWidth > 0 ? double(fbWidth) / windowWidth : 1.0;
    const double sy = windowHeight > 0 ? double(fbHeight) / windowHeight : 1.0;
    // A NaN or infinite position asks for nothing, and also drops a request still waiting.
    request.pending = std::isfinite(x) && std::isfinite(y);
    if (!request.pending) return;
    request.x = static_cast<int>(std::floor(x));
    request.y = static_cast<int>(std::floor(y));
    request.fbX = static_cast<int>(std::floor(x * sx));
    // The window counts y from the top, GL from the bottom: y = 20 in a 600-high window with a
    // 1200-high framebuffer gives 1200 - 1 - 40 = 1159.
    request.fbY = fbHeight - 1 - static_cast<int>(std::floor(y * sy));
}

// Runs for a request or after an edit, and returns true when the record was computed anew.
// windowWidth and windowHeight are the shared variables here, passed on as the frame's size; in
// requestPixelInspection the same names are parameters.
bool runRequestedInspection(const Mat4& projection)
{
    const bool asked = request.pending;
    if (!asked && !editedSinceInspection()) return false;
    request.pending = false;
    // Worked out before last is overwritten. It grows only for a request, so a reader can tell a
    // new inspection from a refreshed one.
    const unsigned long serial = last.serial + (asked ? 1 : 0);
    last = inspectPixel(projection, request.fbX, request.fbY, windowWidth, windowHeight, request.x, request.y);
    last.serial = serial;
    haveInspection = true;
    // Must follow the assignment of last, as materialThere looks up the object or ball just found.
    under = Under{phLastLoaded().serial, viewMatrix, windowWidth, windowHeight, materialThere(last)};
    if (asked)
        for (const std::string& line : inspectionLines(last)) consolePrint("%s\n", line.c_str());
    return true;
}

// The pointer is to the one stored record, which the next inspection overwrites; copy what has to
// last longer.
const PixelInspection* currentInspection() { return haveInspection ? &last : nullptr; }

void clearPixelInspection()
{
    haveInspection = false;
    request.pending = false;
}

// The GL context must still be current.
void releasePixelInspect()
{
    if (gl.framebuffer) glDeleteFramebuffers(1, &gl.framebuffer);
    glDeleteRenderbuffers(targets, gl.colour);
    if (gl.depth) glDeleteRenderbuffers(1, &gl.depth);
    if (gl.program) glDeleteProgram(gl.program);
    // Zeroed names let the next inspection build everything again, even after a failed link.
    gl = InspectGl{};
}
