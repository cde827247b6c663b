// Writes what the browser's textbook peer page (bench/web/peer) draws, as JSON on standard
// output: the demo's meshes at resolutions 4 and 80 from the project's geometry code, its view,
// projection and model-view matrices at 800 x 600, its lights in eye space, its materials, the
// texture file of each object and the procedural floor's code block. Run in the folder of the
// shader files (it sets the scene up as litscene does, in a hidden window).
#include <GL/glew.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/ViewProjection.h"
#include "bench/bench_context.h"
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

// The helpers below only append to this string, and main writes it out once at the end. Commas
// between members are left to whoever calls the helpers.
std::string out;

// Nine significant digits bring a float back exactly when it is read again: 0.1f becomes
// 0.100000001. Values must be finite, since JSON has no form for infinity or NaN.
void number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    out += text;
}

// The comma goes before every element but the first, so zero elements give a valid []. Indices
// pass through double and print exactly up to nine digits.
template <class T> void list(const T* values, size_t count)
{
    out += '[';
    for (size_t i = 0; i < count; ++i) {
        if (i) out += ',';
        number(values[i]);
    }
    out += ']';
}

void vec3(const Vec3& v)
{
    const double d[3] = {v.x, v.y, v.z};
    list(d, 3);
}

// The 16 values keep the order of ToFloatArray, which setModelview uploads without transposing.
void matrix(const Mat4& m)
{
    float f[16];
    list(m.ToFloatArray(f), 16);
}

// The name is not escaped, so it must hold no quote or backslash; exactly one value has to follow.
void key(const char* name) { out += std::string("\"") + name + "\":"; }

void text(const std::string& s)
{
    out += '"';
    for (char c : s) {
        // The comma operator keeps both appends under the if: a quote comes out as a backslash and
        // a quote.
        if (c == '"' || c == '\\') out += '\\', out += c;
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    out += '"';
}

// The arrays are filled in plain memory, with no GL buffer involved. indexCount is written apart
// from the index list because a draw may use only part of it, as with a cylinder cap.
void mesh(const GlGeomBase& geometry, int indexCount)
{
    std::vector<float> vertices(static_cast<size_t>(geometry.VertexCountTextured()) * 8);
    std::vector<unsigned> indices(static_cast<size_t>(geometry.IndexCountToAllocate()));
    // Offsets and stride count floats here, not bytes: normal at 3, texture coordinates at 6, next
    // vertex at 8.
    geometry.FillBuffers(vertices.data(), indices.data(), 0, 3, 6, 8);
    out += '{';
    key("vertices");
    list(vertices.data(), vertices.size());
    out += ',';
    key("indices");
    list(indices.data(), indices.size());
    out += ',';
    key("count");
    number(indexCount);
    out += '}';
}

void material(const phMaterialData& m)
{
    out += '{';
    key("emissive"), vec3(m.EmissiveColor), out += ',';
    key("ambient"), vec3(m.AmbientColor), out += ',';
    key("diffuse"), vec3(m.DiffuseColor), out += ',';
    key("specular"), vec3(m.SpecularColor), out += ',';
    key("shininess"), number(m.SpecularExponent);
    out += '}';
}

}  // namespace

int main()
{
    // The window comes first because the scene setup needs its GL context, and the size is applied
    // before projMatrix is read below.
    openBenchWindow();
    setupScene();
    applyFramebufferSize(800, 600);

    out += '{';
    key("projection"), matrix(projMatrix), out += ',';
    key("view"), matrix(viewMatrix), out += ',';
    key("globalAmbient"), vec3(globalLighting.GlobalAmbientColor), out += ',';
    key("lights"), out += '[';
    for (int i = 0; i < 4; ++i) {
        const phLightData& l = sceneLights[i];
        if (i) out += ',';
        out += '{';
        key("position"), vec3(l.Position), out += ',';
        key("ambient"), vec3(l.AmbientColor), out += ',';
        key("diffuse"), vec3(l.DiffuseColor), out += ',';
        key("specular"), vec3(l.SpecularColor), out += ',';
        key("attenuation"), vec3(Vec3(l.ConstantAttenuation, l.LinearAttenuation, l.QuadraticAttenuation)), out += ',';
        key("spotDirection"), vec3(l.SpotDirection), out += ',';
        key("spotCosCutoff"), number(l.IsSpotLight ? l.SpotCosCutoff : -1.0), out += ',';
        key("spotExponent"), number(l.IsSpotLight ? l.SpotExponent : 0.0);
        out += '}';
    }
    out += "],";
    key("markers"), out += '[';
    for (int i = 0; i < 3; ++i) {
        Mat4 m = viewMatrix;
        const Vec3& at = sceneLightTable[i].worldPosition;
        m.Translate(at.x, at.y, at.z);
        m.Scale(0.2);
        if (i) out += ',';
        out += '{';
        key("modelview"), matrix(m), out += ',';
        key("color"), vec3(sceneLights[i].DiffuseColor);
        out += '}';
    }
    out += "],";
    // These placements repeat the numbers in drawTextbookPeerFrame; change both together, or the
    // two peers draw different scenes.
    Mat4 ripple = viewMatrix;
    ripple.Translate(0.0, 0.4, -2.5);
    ripple.Scale(0.16, 1.6, 0.16);
    Mat4 left = viewMatrix, right = viewMatrix, cylinder = viewMatrix;
    left.Translate(-3.5, 1.1, 0.4);
    right.Translate(3.5, 1.1, 0.4);
    cylinder.Translate(0.0, 1.1, 1.0);
    cylinder.Rotate(1.5707963267948966, 0.0, 0.0, 1.0);
    key("rippleModelview"), matrix(ripple), out += ',';
    key("sphereModelviews"), out += '[', matrix(left), out += ',', matrix(right), out += "],";
    key("cylinderModelview"), matrix(cylinder), out += ',';
    key("floorMaterial"), material(floorMaterial), out += ',';
    key("wallMaterial"), material(wallMaterial), out += ',';
    key("textures"), out += '{';
    // Names and files are paired by position, so this order must follow textureFiles. If
    // textureCount grows, the missing entries are null pointers, which key cannot take.
    const char* const slots[textureCount] = {"wall", "ripple", "cylinderSide", "leftSphere", "rightSphere", "floor", "cylinderCaps"};
    for (int i = 0; i < textureCount; ++i) {
        if (i) out += ',';
        key(slots[i]), text(textureFiles[i]);
    }
    out += "},";
    const int marble = GlShaderMgr::FindShdrInfo("MyProcTextureDemo");
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    key("marble"), text(marble >= 0 ? GlShaderMgr::Registry()[static_cast<size_t>(marble)].source : std::string());
    out += ',';
    GlGeomSphere marker(10, 10);
    key("marker"), mesh(marker, marker.IndexCountToDraw()), out += ',';
    key("resolutions"), out += '{';
    // The comma test below relies on 4 being the first resolution.
    for (int n : {4, 80}) {
        if (n != 4) out += ',';
        out += "\"" + std::to_string(n) + "\":{";
        GlGeomSphere sphere(n, n);
        GlGeomCylinder cyl(n, n, n);
        key("sphere"), mesh(sphere, sphere.IndexCountToDraw()), out += ',';
        // Each of the n slices has one triangle at the centre and two in each of the other n - 1
        // rings, so 2n - 1 triangles: 3 * 4 * 7 = 84 indices for n = 4. The side has two triangles
        // per cell, 6 * 4 * 4 = 96 indices.
        key("cylinder"), mesh(cyl, 3 * n * (2 * n - 1)), out += ',';  // a cap's indices
        key("cylinderSide"), number(6 * n * n), out += ',';
        const RippleMeshData r = computeRippleMesh(n);
        key("ripple"), out += '{';
        key("vertices"), list(r.vertices.data(), r.vertices.size()), out += ',';
        key("indices"), list(r.indices.data(), r.indices.size()), out += ',';
        // The index list is n strips of 2n + 1 indices end to end, so strip i starts at index i *
        // (2n + 1).
        key("strips"), number(n), out += ',';
        key("strip"), number(2 * n + 1);
        out += "}}";
    }
    // These braces close the resolutions and the whole object; the pair in the loop closes the
    // ripple and one resolution.
    out += "}}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
