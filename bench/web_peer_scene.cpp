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
#include "math/Pi.h"
#include "render/ViewMatrix.h"
#include "scene/RippleSurface.h"
#include "scene/SceneLights.h"
#include "scene/SceneSetup.h"
#include "scene/Textures.h"
#include "shaders/GlShaderMgr.h"

namespace {

// The helpers below all append to this one buffer, and main prints it once at the end. None of
// them adds a comma after its own value, so the caller places the separators.
std::string json;

void writeNumber(double v)
{
    // Nine significant digits bring any float back exactly and print whole numbers below 1e9, such
    // as indices, without an exponent. The value must be finite, since JSON has no form for
    // infinity or NaN.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    json += text;
}

template <class T> void writeList(const T* values, size_t count)
{
    json += '[';
    for (size_t i = 0; i < count; ++i) {
        if (i) json += ',';
        writeNumber(values[i]);
    }
    json += ']';
}

void writeVec3(const Vec3& v)
{
    const double d[3] = {v.x, v.y, v.z};
    writeList(d, 3);
}

void writeMatrix(const Mat4& m)
{
    float f[16];
    writeList(m.ToFloatArray(f), 16);
}

void writeKey(const char* name) { json += std::string("\"") + name + "\":"; }

void writeString(const std::string& s)
{
    json += '"';
    for (char c : s) {
        // The comma operator keeps both appends under the one if, so a"b comes out as a\"b. Bytes
        // other than the quote, backslash and newline pass through unchanged.
        if (c == '"' || c == '\\') json += '\\', json += c;
        else if (c == '\n') json += "\\n";
        else json += c;
    }
    json += '"';
}

// indexCount is written beside the full index list and may be smaller than it, when one draw
// covers just a part of the mesh, as for the cylinder.
void writeMesh(const GlGeomBase& geometry, int indexCount)
{
    // Both vectors get their full size first because FillBuffers writes through bare pointers. A
    // vertex takes 8 floats, with its three attributes starting at offsets 0, 3 and 6.
    std::vector<float> vertices(static_cast<size_t>(geometry.VertexCountTextured()) * 8);
    std::vector<unsigned> indices(static_cast<size_t>(geometry.IndexCountToAllocate()));
    geometry.FillBuffers(vertices.data(), indices.data(), 0, 3, 6, 8);
    json += '{';
    writeKey("vertices");
    writeList(vertices.data(), vertices.size());
    json += ',';
    writeKey("indices");
    writeList(indices.data(), indices.size());
    json += ',';
    writeKey("count");
    writeNumber(indexCount);
    json += '}';
}

void writeMaterial(const phMaterialData& m)
{
    json += '{';
    writeKey("emissive"), writeVec3(m.EmissiveColor), json += ',';
    writeKey("ambient"), writeVec3(m.AmbientColor), json += ',';
    writeKey("diffuse"), writeVec3(m.DiffuseColor), json += ',';
    writeKey("specular"), writeVec3(m.SpecularColor), json += ',';
    writeKey("shininess"), writeNumber(m.SpecularExponent);
    json += '}';
}

}  // namespace

int main()
{
    // The set-up comes before any output because everything below reads globals such as
    // projMatrix, viewMatrix and sceneLights as it leaves them.
    openBenchWindow();
    setupScene();
    applyFramebufferSize(800, 600);

    json += '{';
    writeKey("projection"), writeMatrix(projMatrix), json += ',';
    writeKey("view"), writeMatrix(viewMatrix), json += ',';
    writeKey("globalAmbient"), writeVec3(globalLighting.GlobalAmbientColor), json += ',';
    writeKey("lights"), json += '[';
    for (int i = 0; i < 4; ++i) {
        const phLightData& l = sceneLights[i];
        if (i) json += ',';
        json += '{';
        writeKey("position"), writeVec3(l.Position), json += ',';
        writeKey("ambient"), writeVec3(l.AmbientColor), json += ',';
        writeKey("diffuse"), writeVec3(l.DiffuseColor), json += ',';
        writeKey("specular"), writeVec3(l.SpecularColor), json += ',';
        writeKey("attenuation"), writeVec3(Vec3(l.ConstantAttenuation, l.LinearAttenuation, l.QuadraticAttenuation)), json += ',';
        writeKey("spotDirection"), writeVec3(l.SpotDirection), json += ',';
        // No flag marks a light as a spot. For the others a cutoff of -1 admits every direction,
        // as no cosine is lower, and an exponent of 0 makes the falloff power 1.
        writeKey("spotCosCutoff"), writeNumber(l.IsSpotLight ? l.SpotCosCutoff : -1.0), json += ',';
        writeKey("spotExponent"), writeNumber(l.IsSpotLight ? l.SpotExponent : 0.0);
        json += '}';
    }
    json += "],";
    writeKey("markers"), json += '[';
    for (int i = 0; i < 3; ++i) {
        // Each marker starts from a new copy of the view matrix, so moves do not add up. The
        // position is the table's world one: those in sceneLights are already in eye space and
        // would be transformed twice.
        Mat4 m = viewMatrix;
        const Vec3& at = sceneLightTable[i].worldPosition;
        m.Translate(at.x, at.y, at.z);
        m.Scale(0.2);
        if (i) json += ',';
        json += '{';
        writeKey("modelview"), writeMatrix(m), json += ',';
        writeKey("color"), writeVec3(sceneLights[i].DiffuseColor);
        json += '}';
    }
    json += "],";
    Mat4 ripple = viewMatrix;
    ripple.Translate(0.0, 0.4, -2.5);
    ripple.Scale(0.16, 1.6, 0.16);
    Mat4 left = viewMatrix, right = viewMatrix, cylinder = viewMatrix;
    left.Translate(-3.5, 1.1, 0.4);
    right.Translate(3.5, 1.1, 0.4);
    cylinder.Translate(0.0, 1.1, 1.0);
    cylinder.Rotate(pi / 2.0, 0.0, 0.0, 1.0);
    writeKey("rippleModelview"), writeMatrix(ripple), json += ',';
    writeKey("sphereModelviews"), json += '[', writeMatrix(left), json += ',', writeMatrix(right), json += "],";
    writeKey("cylinderModelview"), writeMatrix(cylinder), json += ',';
    writeKey("floorMaterial"), writeMaterial(floorMaterial), json += ',';
    writeKey("wallMaterial"), writeMaterial(wallMaterial), json += ',';
    writeKey("textures"), json += '{';
    // The names pair with textureFiles by index, so both must keep the same order. If textureCount
    // grows without a new name here, the last entry is null, which writeKey cannot take.
    const char* const slots[textureCount] = {"wall", "ripple", "cylinderSide", "leftSphere", "rightSphere", "floor", "cylinderCaps"};
    for (int i = 0; i < textureCount; ++i) {
        if (i) json += ',';
        writeKey(slots[i]), writeString(textureFiles[i]);
    }
    json += "},";
    // A negative index means the block was not found; the key is then still written, with an empty
    // string.
    const int marble = GlShaderMgr::FindShdrInfo("MyProcTextureDemo");
    writeKey("marble"), writeString(marble >= 0 ? GlShaderMgr::Registry()[static_cast<size_t>(marble)].source : std::string());
    json += ',';
    GlGeomSphere marker(10, 10);
    writeKey("marker"), writeMesh(marker, marker.IndexCountToDraw()), json += ',';
    writeKey("resolutions"), json += '{';
    // The comma test relies on 4 being the first value, so change both together.
    for (int n : {4, 80}) {
        if (n != 4) json += ',';
        json += "\"" + std::to_string(n) + "\":{";
        GlGeomSphere sphere(n, n);
        GlGeomCylinder cyl(n, n, n);
        writeKey("sphere"), writeMesh(sphere, sphere.IndexCountToDraw()), json += ',';
        // The innermost ring of a cap has n triangles and the other n - 1 rings 2n each, n(2n - 1)
        // in all. For n = 4 that is 28 triangles, or 84 indices.
        writeKey("cylinder"), writeMesh(cyl, 3 * n * (2 * n - 1)), json += ',';  // a cap's indices
        // The side is n by n quads of two triangles, so 6 indices a quad: 96 for n = 4.
        writeKey("cylinderSide"), writeNumber(6 * n * n), json += ',';
        const RippleMeshData r = computeRippleMesh(n);
        writeKey("ripple"), json += '{';
        writeKey("vertices"), writeList(r.vertices.data(), r.vertices.size()), json += ',';
        writeKey("indices"), writeList(r.indices.data(), r.indices.size()), json += ',';
        writeKey("strips"), writeNumber(n), json += ',';
        writeKey("strip"), writeNumber(2 * n + 1);
        // Closes the ripple object and this resolution's object; the pair after the loop closes
        // "resolutions" and the whole document.
        json += "}}";
    }
    json += "}}\n";
    std::fwrite(json.data(), 1, json.size(), stdout);
    return 0;
}
