// The textbook peer: one plain per-fragment Phong program for three attenuated point lights and
// one spot light with one texture lookup; the floor's copy of it colours with the demo's
// procedural marble instead, and the markers use a flat-colour program. Every light is
// computed in full on every fragment, as the textbook does.
#include "bench/textbook_peer.h"

#include <GL/glew.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/ViewProjection.h"
#include "geometry/GlGeomCylinder.h"
#include "geometry/GlGeomSphere.h"
#include "math/Mat4.h"
#include "render/ViewMatrix.h"
#include "scene/RippleSurface.h"
#include "scene/SceneLights.h"
#include "scene/SceneSetup.h"
#include "scene/Textures.h"
#include "shaders/GlShaderMgr.h"

namespace {

// All three programs share this vertex stage. Its fixed locations 0, 1 and 2 are the ones
// vertexArray and the BuildBuffers calls use, so they have to change together. The inverse
// transpose keeps normals perpendicular under the ripple's uneven scale (0.16, 1.6, 0.16), but not
// at unit length, so the fragment stage normalizes them.
const char* const vertexText = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoord;
uniform mat4 projection;
uniform mat4 modelview;
out vec3 eyePosition;
out vec3 eyeNormal;
out vec2 uv;
void main()
{
    vec4 p = modelview * vec4(position, 1.0);
    eyePosition = p.xyz;
    eyeNormal = mat3(transpose(inverse(modelview))) * normal;
    uv = texCoord;
    gl_Position = projection * p;
}
)";

// textureColor is only declared here; the text compiled after this one in the same shader gives it
// a body, which lets wall and floor share the lighting code. Specular light is summed apart and
// added after the texture is multiplied in, so highlights are not tinted by it. The view direction
// is the constant +z of eye space, not the direction from the fragment to the eye.
const char* const phongText = R"(#version 330 core
struct Light {
    vec3 position;          // eye space
    vec3 ambient, diffuse, specular;
    vec3 attenuation;       // constant, linear, quadratic
    vec3 spotDirection;     // eye space, unit length
    float spotCosCutoff;    // -1: all round
    float spotExponent;
};
uniform Light lights[4];
uniform vec3 globalAmbient;
uniform vec3 matEmissive, matAmbient, matDiffuse, matSpecular;
uniform float shininess;
in vec3 eyePosition;
in vec3 eyeNormal;
in vec2 uv;
out vec4 color;
vec3 textureColor(vec2 uv);
void main()
{
    vec3 n = normalize(eyeNormal);
    vec3 v = vec3(0.0, 0.0, 1.0);
    vec3 primary = matEmissive + globalAmbient * matAmbient;
    vec3 specularSum = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        vec3 toLight = lights[i].position - eyePosition;
        float d = length(toLight);
        vec3 l = toLight / d;
        float att = 1.0 / (lights[i].attenuation.x + lights[i].attenuation.y * d
                           + lights[i].attenuation.z * d * d);
        float spotCos = dot(-l, lights[i].spotDirection);
        float spot = spotCos < lights[i].spotCosCutoff ? 0.0 : pow(max(spotCos, 0.0), lights[i].spotExponent);
        float f = att * spot;
        float nDotL = max(dot(n, l), 0.0);
        primary += f * (lights[i].ambient * matAmbient + nDotL * lights[i].diffuse * matDiffuse);
        vec3 r = reflect(-l, n);
        float s = nDotL > 0.0 ? pow(max(dot(r, v), 0.0), shininess) : 0.0;
        specularSum += f * s * lights[i].specular * matSpecular;
    }
    color = vec4(clamp(primary, 0.0, 1.0) * textureColor(uv) + clamp(specularSum, 0.0, 1.0), 1.0);
}
)";

// It has no #version line because it follows phongText in one shader, where that line must come
// first. Nothing here assigns the sampler, so it keeps its initial value 0 and reads texture unit
// 0, which must be the active unit when textures are bound.
const char* const imageText = R"(
uniform sampler2D image;
vec3 textureColor(vec2 uv) { return texture(image, uv).rgb; }
)";

// It takes none of vertexText's outputs as inputs, which linking permits, so a marker mesh needs
// positions only.
const char* const markerText = R"(#version 330 core
uniform vec3 flatColor;
out vec4 color;
void main() { color = vec4(flatColor, 1.0); }
)";

// A zero means not built yet: setUpTextbookPeer tests phong before making the programs and
// compares n before making the meshes that depend on it. The sphere and the cylinder start at a
// token size and get their real resolution there; markerSphere stays at 10 by 10.
struct Peer {
    GLuint phong = 0, floor = 0, marker = 0;
    GLuint floorVao = 0, wallVao = 0, rippleVao = 0;
    int n = 0;
    GlGeomSphere sphere{4, 4};
    GlGeomCylinder cylinder{4, 4, 4};
    GlGeomSphere markerSphere{10, 10};
};
// Its constructor runs before main, so the GL names wait for setUpTextbookPeer, which needs a
// current context.
Peer peer;

// The texts are joined in the given order into one source, so the one with the #version line comes
// first.
GLuint compile(GLenum type, std::vector<const char*> texts)
{
    const GLuint shader = glCreateShader(type);
    // With no length array, GL reads each text up to its terminating zero.
    glShaderSource(shader, static_cast<GLsizei>(texts.size()), texts.data(), nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Starting as an empty string, it can be printed even if GL writes no log; a log longer
        // than the buffer is cut.
        char log[4096] = "";
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "textbook peer: %s\n", log);
    }
    return shader;
}

// A shader object may be attached to several programs, so the caller compiles the vertex stage
// once and links it three times.
GLuint link(GLuint vertex, GLuint fragment)
{
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    return program;
}

// The location is looked up in program, but glUniform writes to the program in use, so the two
// must be the same one. A name the program lacks gives location -1, which GL ignores without an
// error.
void setVec3(GLuint program, const std::string& name, const Vec3& v)
{
    glUniform3f(glGetUniformLocation(program, name.c_str()), static_cast<float>(v.x), static_cast<float>(v.y),
                static_cast<float>(v.z));
}

// The scene's lights as the textbook program takes them: a point light has cut-off -1.
void loadLights(GLuint program)
{
    glUseProgram(program);
    setVec3(program, "globalAmbient", globalLighting.GlobalAmbientColor);
    for (int i = 0; i < 4; ++i) {
        const phLightData& light = sceneLights[i];
        // Each member of a uniform struct array has its own location: for i = 2 the names start
        // with "lights[2].", as in "lights[2].position".
        const std::string at = "lights[" + std::to_string(i) + "].";
        setVec3(program, at + "position", light.Position);
        setVec3(program, at + "ambient", light.AmbientColor);
        setVec3(program, at + "diffuse", light.DiffuseColor);
        setVec3(program, at + "specular", light.SpecularColor);
        setVec3(program, at + "attenuation",
                Vec3(light.ConstantAttenuation, light.LinearAttenuation, light.QuadraticAttenuation));
        setVec3(program, at + "spotDirection", light.SpotDirection);
        glUniform1f(glGetUniformLocation(program, (at + "spotCosCutoff").c_str()),
                    light.IsSpotLight ? light.SpotCosCutoff : -1.0f);
        glUniform1f(glGetUniformLocation(program, (at + "spotExponent").c_str()),
                    light.IsSpotLight ? light.SpotExponent : 0.0f);
    }
    // The projection is uploaded here and not per frame, so a changed projMatrix shows only after
    // setUpTextbookPeer runs again. The same holds for the lights above, whose eye-space positions
    // depend on the view.
    float projection[16];
    glUniformMatrix4fv(glGetUniformLocation(program, "projection"), 1, GL_FALSE, projMatrix.ToFloatArray(projection));
}

// The values stay in the program until the next call. The ripple, the spheres and the cylinder
// rely on that: they are drawn with the wall's material.
void setMaterial(GLuint program, const phMaterialData& m)
{
    setVec3(program, "matEmissive", m.EmissiveColor);
    setVec3(program, "matAmbient", m.AmbientColor);
    setVec3(program, "matDiffuse", m.DiffuseColor);
    setVec3(program, "matSpecular", m.SpecularColor);
    glUniform1f(glGetUniformLocation(program, "shininess"), m.SpecularExponent);
}

void setModelview(GLuint program, const Mat4& m)
{
    float f[16];
    glUniformMatrix4fv(glGetUniformLocation(program, "modelview"), 1, GL_FALSE, m.ToFloatArray(f));
}

// Both sizes count elements, not bytes. Each vertex is 8 floats: position, normal, then texture
// coordinates.
GLuint vertexArray(const float* vertices, size_t floats, const unsigned* indices, size_t count)
{
    GLuint vao = 0, vbo = 0, ebo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(floats * sizeof(float)), vertices, GL_STATIC_DRAW);
    glGenBuffers(1, &ebo);
    // The vertex array records this binding, so it must be made while vao is bound; the draws then
    // need only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(unsigned)), indices, GL_STATIC_DRAW);
    // The stride is 8 * 4 = 32 bytes; the normal starts after 3 floats, at byte 12, and the
    // texture coordinates after 6, at byte 24.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(std::uintptr_t{12}));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(std::uintptr_t{24}));
    glBindVertexArray(0);
    return vao;
}

// Program, vertex array and texture stay bound on return, and drawTextbookPeerFrame builds on the
// program being left in use.
void drawQuad(GLuint program, GLuint vao, const phMaterialData& material, GLuint texture)
{
    glUseProgram(program);
    glBindVertexArray(vao);
    setMaterial(program, material);
    setModelview(program, viewMatrix);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_INT, nullptr);
}

}  // namespace

// Programs, quads and the marker mesh are built once, the other meshes when n changes, and the
// uniforms on every call. Called with 4, 80 and 80, it builds meshes twice, and the third call
// only reloads lights and projection.
void setUpTextbookPeer(int n)
{
    if (!peer.phong) {
        const GLuint vertex = compile(GL_VERTEX_SHADER, {vertexText});
        peer.phong = link(vertex, compile(GL_FRAGMENT_SHADER, {phongText, imageText}));
        // This source takes the place of imageText, so it must define textureColor with the
        // signature phongText declares.
        const int marble = GlShaderMgr::FindShdrInfo("MyProcTextureDemo");
        // The named string keeps the c_str() pointer valid until glShaderSource has copied the
        // text.
        const std::string marbleText = marble >= 0 ? GlShaderMgr::Registry()[marble].source : std::string();
        peer.floor = link(vertex, compile(GL_FRAGMENT_SHADER, {phongText, marbleText.c_str()}));
        peer.marker = link(vertex, compile(GL_FRAGMENT_SHADER, {markerText}));

        // The floor and the back wall, as the scene has them.
        const float floorVertices[32] = {-5, 0, -5, 0, 1, 0, 0, 1, 5, 0, -5, 0, 1, 0, 1, 1,
                                         5,  0, 5,  0, 1, 0, 1, 0, -5, 0, 5, 0, 1, 0, 0, 0};
        const float wallVertices[32] = {-5, 5, -5, 0, 0, 1, 0, 1, 5, 5, -5, 0, 0, 1, 1, 1,
                                        5,  0, -5, 0, 0, 1, 1, 0, -5, 0, -5, 0, 0, 1, 0, 0};
        // As a strip this gives the triangles 0, 3, 1 and 1, 3, 2. Both run counter-clockwise seen
        // from the side the normal points to: from above for the floor, from +z for the wall.
        const unsigned quad[4] = {0, 3, 1, 2};
        peer.floorVao = vertexArray(floorVertices, 32, quad, 4);
        peer.wallVao = vertexArray(wallVertices, 32, quad, 4);
        // Only the position location is given; -1 stands where the other meshes pass 1 and 2.
        peer.markerSphere.BuildBuffers(0, -1, -1);
    }
    if (peer.n != n) {
        peer.n = n;
        const RippleMeshData ripple = computeRippleMesh(n);
        peer.rippleVao = vertexArray(ripple.vertices.data(), ripple.vertices.size(), ripple.indices.data(),
                                     ripple.indices.size());
        // The resolution comes before BuildBuffers, so that the buffers hold the mesh for n.
        peer.sphere.SetResolution(n, n);
        peer.sphere.BuildBuffers(0, 1, 2);
        peer.cylinder.SetResolution(n, n, n);
        peer.cylinder.BuildBuffers(0, 1, 2);
    }
    loadLights(peer.phong);
    loadLights(peer.floor);
    glUseProgram(peer.floor);
    glUniform1f(glGetUniformLocation(peer.floor, "currentTime"), 0.0f);
    // The marker program has no light uniforms, so those uploads are ignored; the call is made for
    // the projection.
    loadLights(peer.marker);
}

void drawTextbookPeerFrame()
{
    const GLfloat black[4] = {0, 0, 0, 0};
    const GLfloat one = 1.0f;
    glClearBufferfv(GL_COLOR, 0, black);
    glClearBufferfv(GL_DEPTH, 0, &one);

    glUseProgram(peer.marker);
    for (int i = 0; i < 3; ++i) {
        if (!sceneLights[i].IsEnabled) continue;
        // The world position is needed because viewMatrix is applied below; sceneLights holds
        // eye-space positions, which would be transformed twice.
        const Vec3& at = sceneLightTable[i].worldPosition;
        Mat4 m = viewMatrix;
        m.Translate(at.x, at.y, at.z);
        m.Scale(0.2);
        setModelview(peer.marker, m);
        setVec3(peer.marker, "flatColor", sceneLights[i].DiffuseColor);
        peer.markerSphere.Draw();
    }

    drawQuad(peer.floor, peer.floorVao, floorMaterial, textureIds[marbleTexture]);
    // The wall comes after the floor so that peer.phong is left in use; everything below sets
    // uniforms and draws without selecting a program again.
    drawQuad(peer.phong, peer.wallVao, wallMaterial, textureIds[brickWallTexture]);

    // The ripple surface, one strip per slice.
    glBindVertexArray(peer.rippleVao);
    Mat4 ripple = viewMatrix;
    ripple.Translate(0.0, 0.4, -2.5);
    ripple.Scale(0.16, 1.6, 0.16);
    setModelview(peer.phong, ripple);
    glBindTexture(GL_TEXTURE_2D, textureIds[kalachakraTexture]);
    const GLsizei strip = 2 * peer.n + 1;
    // The strips lie one after another in the index buffer, and the offset is in bytes, 4 per
    // index. For n = 4 a strip has 9 indices, and strip 2 starts at 2 * 9 * 4 = 72.
    for (int i = 0; i < peer.n; i++)
        glDrawElements(GL_TRIANGLE_STRIP, strip, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(i) * strip * 4));

    for (double x : {-3.5, 3.5}) {
        Mat4 m = viewMatrix;
        m.Translate(x, 1.1, 0.4);
        setModelview(peer.phong, m);
        glBindTexture(GL_TEXTURE_2D, textureIds[x < 0 ? earthTexture : jupiterTexture]);
        peer.sphere.Draw();
    }
    Mat4 m = viewMatrix;
    m.Translate(0.0, 1.1, 1.0);
    // A quarter turn about z, in radians, brings the mesh's y direction onto the x axis.
    m.Rotate(1.5707963267948966, 0.0, 0.0, 1.0);
    setModelview(peer.phong, m);
    glBindTexture(GL_TEXTURE_2D, textureIds[roughWoodTexture]);
    peer.cylinder.DrawSide();
    glBindTexture(GL_TEXTURE_2D, textureIds[greenStarTexture]);
    peer.cylinder.DrawBottomCap();
    peer.cylinder.DrawTopCap();
}
