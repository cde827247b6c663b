// loadModel on glTF files built here: one triangle as text with a .bin, as .glb and with a
// data URI; node transforms, mirrors, strips, smooth normals; materials as parts with their
// colours and pictures; broken files, the triangle limit and special files with their messages.
#include "model/GltfModel.h"
#include "model/ObjModel.h"
#include "tests/model/GltfFixture.h"
#include "tests/shaders/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <functional>

using namespace gltffixture;

namespace {

// Chooses how a fixture reaches the disk: textWithBin and dataUri both give model.gltf and differ
// in where the buffer lives, binary gives model.glb. The expected mesh does not depend on it, so
// one triangle can be checked through three routes.
enum class Form { textWithBin, dataUri, binary };

// Writes the fixture into dir as model.gltf (+ model.bin) or model.glb; gives the model's path.
std::string writeModel(const TempDir& dir, const Fixture& f, Form form)
{
    if (form == Form::binary) return dir.Write("model.glb", glb(f));
    // The name has to match the one given to text() below, which becomes the buffer's URI and is
    // looked up beside the model.
    if (form == Form::textWithBin) dir.Write("model.bin", f.bin);
    // An empty name makes text() put the buffer into a data URI, so no second file is needed.
    return dir.Write("model.gltf", text(f, form == Form::textWithBin ? "model.bin" : ""));
}

// "P" in an expected text (a word of its own) is the model's full name, "D/" its folder.
std::string expand(std::string text, const std::string& path)
{
    // Keeps the slash: "/tmp/x/model.glb" gives "/tmp/x/". A path without a slash gives an empty
    // folder, as npos + 1 is 0.
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    // Folders go first, so a "D/" inside the model's own path, put in further down, is not
    // expanded. Stepping over the inserted folder matters too: one that itself ends in "D/" would
    // otherwise be found and replaced without end.
    for (size_t at = 0; (at = text.find("D/", at)) != std::string::npos; at += folder.size())
        text.replace(at, 2, folder);
    // A warning starts with the name, with no space before it for the loop below to find.
    if (text.rfind("P:", 0) == 0) text.replace(0, 1, path);
    // Any word starting with a capital P after a space matches, so expected texts must not contain
    // another one. The step covers the space and the path just inserted.
    for (size_t at = 0; (at = text.find(" P", at)) != std::string::npos; at += path.size() + 1)
        text.replace(at, 2, " " + path);
    return text;
}

// Loads with the default fallback material and drops what is printed, to keep the test output
// readable. Tests that check the printed text or pass a fallback call loadModel themselves.
LoadedModel load(const std::string& path)
{
    testing::internal::CaptureStderr();
    LoadedModel model = loadModel(path);
    // Ends the capture even though the text is not used: GoogleTest allows one stderr capture at a
    // time, so the next one would fail.
    testing::internal::GetCapturedStderr();
    return model;
}

// The triangle's vertices as read: texture coordinates turned to start at the picture's bottom.
const std::vector<float> triangleVertices = {0, 0, 0, 0, 0, 1, 0, 1,  //
                                             1, 0, 0, 0, 0, 1, 1, 1,  //
                                             0, 1, 0, 0, 0, 1, 0, 0};

// One row of the load table: a fixture, the form it is written in, and the mesh expected from it.
struct LoadCase {
    const char* label;
    // Called in the test body, so a fixture is built when its case runs and not when the table is.
    std::function<Fixture()> make;
    Form form;
    // Eight floats a vertex: position, normal, texture coordinates. The second texture coordinate
    // is 1 minus the file's, so (0, 0) in the file is expected as (0, 1).
    std::vector<float> vertices;
    std::vector<unsigned int> indices;
    // False for fixtures without a NORMAL attribute, whose normals the reader computes.
    bool fileNormals = true;
};

std::vector<LoadCase> loadCases()
{
    // Parent: translation (1, 2, 3) and scale (2, 1, 1); child: a matrix turning 90 degrees
    // about z. A normal (0.6, 0.8, 0) turns to (-0.8, 0.6, 0), then the inverse transpose of
    // the scale halves its x: (-0.4, 0.6, 0) normalised.
    const float nx = float(-0.4 / std::sqrt(0.52)), ny = float(0.6 / std::sqrt(0.52));
    // The matrix is stored by columns, so x goes to y and y to -x. The child's turn comes before
    // the parent's scale and translation: corner (0, 1, 0) turns to (-1, 0, 0), scales to (-2, 0,
    // 0) and moves to (-1, 2, 3). Applying them the other way round would give other positions.
    auto placed = [] {
        Fixture f = triangle({0.6f, 0.8f, 0, 0.6f, 0.8f, 0, 0.6f, 0.8f, 0});
        // The scene lists only node 0, so the mesh on node 1 is reached through its parent.
        f.gltf["nodes"] = json::array({{{"translation", {1, 2, 3}}, {"scale", {2, 1, 1}}, {"children", {1}}},
                                       {{"mesh", 0}, {"matrix", {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}}});
        return f;
    };
    // A mirror (x scaled by -1) turns the winding over, so the triangle still faces its normal.
    auto mirrored = [] {
        // Corner 1 lands at (-1, 0, 0), which makes 0 1 2 clockwise seen from +z. The expected
        // indices are therefore 0 2 1, while the vertices keep their order and the normals stay
        // +z.
        Fixture f = triangle();
        f.gltf["nodes"][0]["scale"] = {-1, 1, 1};
        return f;
    };
    // A strip of four corners without indices: triangles 0 1 2 and 2 1 3 (its second turned
    // back), normals computed: +z.
    auto strip = [] {
        Fixture f = triangle({});
        // The bytes, views and accessors are dropped together: addAccessor takes its offset from
        // the size of bin and its number from the accessor list, so the new positions start at
        // byte 0 as accessor 0.
        f.bin.clear();
        f.gltf.erase("bufferViews");
        f.gltf.erase("accessors");
        const int p = addFloats(f, {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}, "VEC3", 3);
        // Replacing the whole primitive also removes its indices and TEXCOORD_0, which would refer
        // to accessors that no longer exist. Mode 5 is a triangle strip.
        f.gltf["meshes"][0]["primitives"][0] = {{"attributes", {{"POSITION", p}}}, {"mode", 5}};
        return f;
    };
    // The first three rows share fixture and result and differ only in form. The strip has no
    // texture coordinates, so (0, 0) is expected for each vertex, not the turned (0, 1).
    return {
        {"text_with_external_bin", [] { return triangle(); }, Form::textWithBin, triangleVertices, {0, 1, 2}},
        {"binary_glb", [] { return triangle(); }, Form::binary, triangleVertices, {0, 1, 2}},
        {"data_uri_buffer", [] { return triangle(); }, Form::dataUri, triangleVertices, {0, 1, 2}},
        {"node_transforms", placed, Form::binary,
         {1, 2, 3, nx, ny, 0, 0, 1, 1, 3, 3, nx, ny, 0, 1, 1, -1, 2, 3, nx, ny, 0, 0, 0},
         {0, 1, 2}},
        {"mirrored_node", mirrored, Form::binary,
         {0, 0, 0, 0, 0, 1, 0, 1, -1, 0, 0, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 1, 0, 0},
         {0, 2, 1}},
        {"smooth_normals_when_missing", [] { return triangle({}); }, Form::textWithBin, triangleVertices, {0, 1, 2},
         false},
        {"triangle_strip", strip, Form::binary,
         {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0},
         {0, 1, 2, 2, 1, 3}, false},
    };
}

class GltfLoadTable : public ::testing::TestWithParam<LoadCase> {};

TEST_P(GltfLoadTable, ReadsTheMeshWherePlaced)
{
    const LoadCase& c = GetParam();
    TempDir dir;
    const LoadedModel model = load(writeModel(dir, c.make(), c.form));
    ASSERT_TRUE(model.ok) << model.message;
    EXPECT_EQ(model.indices, c.indices);
    // Stops here on a different size, since the loop below indexes the model's vertices by the
    // expected count.
    ASSERT_EQ(model.vertices.size(), c.vertices.size());
    for (size_t k = 0; k < c.vertices.size(); ++k)
        EXPECT_NEAR(model.vertices[k], c.vertices[k], 1e-6f) << "vertex " << k / 8 << ", float " << k % 8;
    EXPECT_EQ(model.fileNormals, c.fileNormals);
    // The strip is the one case without texture coordinates. The label becomes a std::string so
    // that its characters are compared and not two pointers.
    EXPECT_TRUE(model.fileTexCoords == (std::string(c.label) != "triangle_strip"));
    EXPECT_TRUE(model.warnings.empty());
    // One part, the fallback material's, over every index.
    ASSERT_EQ(model.parts.size(), 1u);
    EXPECT_EQ(model.parts[0].materialName, "");
    EXPECT_EQ(model.parts[0].firstIndex, 0u);
    EXPECT_EQ(model.parts[0].indexCount, model.indices.size());
}

INSTANTIATE_TEST_SUITE_P(Gltf, GltfLoadTable, ::testing::ValuesIn(loadCases()),
                         [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.label); });

// Materials in the order the primitives first use them, each one range; a primitive without a
// material gets the fallback; the mapping of base colour, metallic, roughness and emissive.
TEST(GltfMaterials, OnePartAMaterialInFirstUseOrder)
{
    Fixture f = triangle();
    json primitive = f.gltf["meshes"][0]["primitives"][0];
    f.gltf["meshes"][0]["primitives"] = json::array();
    // The -1 stands for a primitive without a material. Material 1 comes first and last, so its
    // part must gather two separate primitives into one range.
    for (int material : {1, -1, 0, 1}) {
        json p = primitive;
        if (material >= 0) p["material"] = material;
        f.gltf["meshes"][0]["primitives"].push_back(p);
    }
    // Material 1 has no name, so its part is expected to be called "material 1" after its place in
    // this array.
    f.gltf["materials"] = json::array(
        {{{"name", "glossy"},
          {"pbrMetallicRoughness", {{"baseColorFactor", {0.5, 0.25, 1, 1}}, {"metallicFactor", 0}, {"roughnessFactor", 0.5}}},
          {"emissiveFactor", {0.1, 0.2, 0.3}}},
         {{"pbrMetallicRoughness", {{"baseColorFactor", {0.2, 0.4, 0.6, 1}}, {"metallicFactor", 1}, {"roughnessFactor", 0.25}}}}});
    TempDir dir;
    phMaterialData fallback;
    // Values unlike those of the two materials, so that part 1 can be recognised as the fallback.
    fallback.DiffuseColor.Set(0.7, 0.7, 0.7);
    fallback.SpecularExponent = 40.0f;
    testing::internal::CaptureStderr();
    const LoadedModel model = loadModel(writeModel(dir, f, Form::binary), fallback);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(model.ok) << model.message;
    ASSERT_EQ(model.parts.size(), 3u);
    const std::vector<std::string> names = {"material 1", "", "glossy"};
    // Two triangles of material 1 take indices 0 to 5, the fallback's one takes 6 to 8 and
    // glossy's one 9 to 11.
    const std::vector<size_t> first = {0, 6, 9}, count = {6, 3, 3};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(model.parts[k].materialName, names[k]);
        EXPECT_EQ(model.parts[k].firstIndex, first[k]);
        EXPECT_EQ(model.parts[k].indexCount, count[k]);
    }
    EXPECT_EQ(model.TriangleCount(), 4);
    // The four primitives share their accessors, yet each brings its own three vertices: 4 * 3 =
    // 12.
    EXPECT_EQ(model.VertexCount(), 12);

    // Metallic 1, roughness 0.25: the specular colour is the base colour * 0.75, the
    // shininess 2 / 0.25^4 - 2 = 510.
    const phMaterialData& metal = model.parts[0].material;
    EXPECT_NEAR(metal.DiffuseColor.y, 0.4, 1e-9);
    // The ambient colour is 0.4 of the base colour: here z is 0.6 * 0.4 = 0.24, and the glossy
    // material's y below is 0.25 * 0.4 = 0.1.
    EXPECT_NEAR(metal.AmbientColor.z, 0.4 * 0.6, 1e-9);
    // The 0.75 is 1 minus the roughness of 0.25; the glossy material's 0.5 comes about the same
    // way.
    EXPECT_NEAR(metal.SpecularColor.x, 0.75 * 0.2, 1e-9);
    EXPECT_NEAR(metal.SpecularColor.z, 0.75 * 0.6, 1e-9);
    EXPECT_FLOAT_EQ(metal.SpecularExponent, 510.0f);
    EXPECT_EQ(model.parts[1].material.DiffuseColor.x, 0.7);
    EXPECT_EQ(model.parts[1].material.SpecularExponent, 40.0f);
    // Metallic 0, roughness 0.5: a white specular colour * 0.5, shininess 2 / 0.0625 - 2 = 30.
    const phMaterialData& glossy = model.parts[2].material;
    EXPECT_EQ(glossy.DiffuseColor.x, 0.5);
    EXPECT_EQ(glossy.DiffuseColor.y, 0.25);
    EXPECT_EQ(glossy.AmbientColor.y, 0.1);
    EXPECT_EQ(glossy.SpecularColor.x, 0.5);
    EXPECT_EQ(glossy.SpecularColor.y, 0.5);
    EXPECT_FLOAT_EQ(glossy.SpecularExponent, 30.0f);
    EXPECT_EQ(glossy.EmissiveColor.z, 0.3);
}

// A base colour picture: in a data URI or a buffer view it is kept as its bytes, undecoded;
// an external one is named beside the model, its URI's escapes decoded.
TEST(GltfMaterials, BaseColourPictureAsBytesOrName)
{
    const std::string png = redPixelPng();
    for (const char* kind : {"data_uri", "buffer_view", "external"}) {
        SCOPED_TRACE(kind);
        Fixture f = triangle();
        json image;
        if (std::string(kind) == "data_uri") {
            image = {{"uri", "data:image/png;base64," + base64(png)}};
        } else if (std::string(kind) == "buffer_view") {
            // Called for the buffer view it appends, which the image then names as the last one;
            // the accessor's number is not needed. 5121 means unsigned bytes.
            addAccessor(f, png, 5121, png.size(), "SCALAR");
            image = {{"bufferView", f.gltf["bufferViews"].size() - 1}, {"mimeType", "image/png"}};
        } else {
            // No picture of this name is written, and the model must still load: the part carries
            // just the path.
            image = {{"uri", "my%20wood.png"}};
        }
        f.gltf["images"] = json::array({image});
        f.gltf["textures"] = json::array({{{"source", 0}}});
        f.gltf["materials"] = json::array({{{"name", "pictured"}, {"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}}});
        f.gltf["meshes"][0]["primitives"][0]["material"] = 0;
        TempDir dir;
        // The data URI case puts the buffer in one as well, so that model is a single text file;
        // the other two kinds are .glb files.
        const std::string path = writeModel(dir, f, std::string(kind) == "data_uri" ? Form::dataUri : Form::binary);
        const LoadedModel model = load(path);
        ASSERT_TRUE(model.ok) << model.message;
        ASSERT_EQ(model.parts.size(), 1u);
        const ModelPart& part = model.parts[0];
        if (std::string(kind) == "external") {
            EXPECT_EQ(part.diffuseTexture, expand("D/my wood.png", path));
            EXPECT_TRUE(part.diffuseTextureBytes.empty());
        } else {
            // Built from iterators, so the PNG's zero bytes are compared too.
            EXPECT_EQ(std::string(part.diffuseTextureBytes.begin(), part.diffuseTextureBytes.end()), png);
            EXPECT_EQ(part.diffuseTexture, "");
        }
    }
}

// One row of the refusal table: how the file is written and what must be said about it.
struct BrokenCase {
    const char* label;
    std::function<void(const TempDir&)> write;  // writes model.gltf or model.glb
    std::string message;                        // "P" the model's full name, "D/" its folder
    std::string warning = {};                   // printed after it, when one says why
};

// The edit runs on a finished triangle, after addAccessor has set offsets and lengths that agree,
// so the one thing it changes is what the reader meets. The path is returned, but the table's rows
// leave it to the test to find the file.
std::string writeBroken(const TempDir& dir, const std::function<void(Fixture&)>& edit, Form form)
{
    Fixture f = triangle();
    edit(f);
    return writeModel(dir, f, form);
}

// The rows rely on the triangle's buffer: positions at byte 0, normals at 36, texture coordinates
// at 72, indices at 96, padded to 104 bytes. Four positions need 48 bytes of a 36 byte view, and a
// 7 in byte 96 makes the first index 7 where there are three vertices.
std::vector<BrokenCase> brokenCases()
{
    // Computed from the same fixture, because the length in the header depends on how the JSON is
    // dumped.
    const size_t whole = glb(triangle()).size();
    return {
        {"truncated_glb", [](const TempDir& d) { d.Write("model.glb", glb(triangle()).substr(0, 100)); },
         "Unable to read model P: it is cut short: its header gives " + std::to_string(whole) +
             " bytes, the file has 100."},
        {"glb_length_shorter_than_its_header",
         [](const TempDir& d) { d.Write("model.glb", glb(triangle()).replace(8, 4, std::string(4, '\0'))); },
         "Unable to read model P: its header gives a length of 0 bytes, less than a header's."},
        {"accessor_past_its_view",
         [](const TempDir& d) { writeBroken(d, [](Fixture& f) { f.gltf["accessors"][0]["count"] = 4; }, Form::binary); },
         "Unable to read model P: mesh 0, primitive 0: accessor 0 reaches past the end of its buffer view."},
        {"accessor_offset_past_its_view",
         [](const TempDir& d) {
             // Too large for a signed 32-bit integer, so the bounds check has to hold for such
             // offsets as well.
             writeBroken(d, [](Fixture& f) { f.gltf["accessors"][2]["byteOffset"] = 4000000000u; }, Form::binary);
         },
         "Unable to read model P: mesh 0, primitive 0: accessor 2 reaches past the end of its buffer view."},
        {"view_past_its_buffer",
         [](const TempDir& d) {
             // View 3 holds the indices: 96 + 100 = 196, past the buffer's 104 bytes.
             writeBroken(d, [](Fixture& f) { f.gltf["bufferViews"][3]["byteLength"] = 100; }, Form::textWithBin);
         },
         "Unable to read model P: mesh 0, primitive 0: buffer view 3 reaches past the end of its buffer."},
        {"buffer_of_no_bytes",
         [](const TempDir& d) { writeBroken(d, [](Fixture& f) { f.gltf["buffers"][0]["byteLength"] = 0; }, Form::binary); },
         "Unable to read model P: one of its buffers has no bytes."},
        {"index_past_the_vertices",
         [](const TempDir& d) { writeBroken(d, [](Fixture& f) { f.bin[96] = 7; }, Form::binary); },
         "Unable to read model P: mesh 0, primitive 0: an index refers to a vertex it does not have."},
        {"external_bin_missing",
         [](const TempDir& d) { d.Write("model.gltf", text(triangle(), "model.bin")); },
         "Unable to read model P: the file it needs, D/model.bin, is missing or not a regular file."},
        {"external_bin_a_fifo",
         [](const TempDir& d) {
             // Opening a FIFO for reading normally waits for a writer, and none comes here, so a
             // reader that simply opened it would hang the test.
             mkfifo(d.PathOf("model.bin").c_str(), 0600);
             d.Write("model.gltf", text(triangle(), "model.bin"));
         },
         "Unable to read model P: the file it needs, D/model.bin, is missing or not a regular file."},
        {"model_a_fifo", [](const TempDir& d) { mkfifo(d.PathOf("model.glb").c_str(), 0600); },
         "Unable to open file: P"},
        {"empty_file", [](const TempDir& d) { d.Write("model.gltf", ""); }, "Unable to read model P: the file is empty."},
        {"not_json", [](const TempDir& d) { d.Write("model.gltf", "{\"asset\": [1,"); },
         "Unable to read model P: parse error at line 1, column 14: syntax error while parsing value - unexpected "
         "end of input; expected '[', '{', or a literal."},
        {"nested_too_deep",
         [](const TempDir& d) {
             // The brackets are balanced, so the JSON is well formed and its depth is the reason
             // for refusal: 150 arrays inside two objects.
             d.Write("model.gltf", "{\"asset\":{\"version\":\"2.0\",\"extras\":" + std::string(150, '[') +
                                       std::string(150, ']') + "}}");
         },
         "Unable to read model P: its JSON nests arrays and objects deeper than 100 levels."},
        {"node_tree_with_a_loop",
         [](const TempDir& d) { writeBroken(d, [](Fixture& f) { f.gltf["nodes"][0]["children"] = {0}; }, Form::binary); },
         "Unable to read model P: node 0 appears twice in its node tree."},
        {"required_extension",
         [](const TempDir& d) {
             writeBroken(d, [](Fixture& f) { f.gltf["extensionsRequired"] = {"KHR_draco_mesh_compression"}; },
                         Form::binary);
         },
         "Unable to read model P: it needs the glTF extension KHR_draco_mesh_compression, which this reader does "
         "not have."},
        {"only_points",
         [](const TempDir& d) { writeBroken(d, [](Fixture& f) { f.gltf["meshes"][0]["primitives"][0]["mode"] = 0; }, Form::binary); },
         "Unable to read model P: it has no triangles to draw.", "P: 1 primitive of points or lines is not drawn."},
        {"name_with_escape",
         [](const TempDir& d) { d.Write("model\x1b[2J.gltf", ""); },
         "Unable to read model D/model\\x1b[2J.gltf: the file is empty."},
    };
}

class GltfBrokenTable : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(GltfBrokenTable, RefusedWithItsMessage)
{
    const BrokenCase& c = GetParam();
    TempDir dir;
    c.write(dir);
    std::string path = dir.PathOf("model.gltf");
    // The rows do not say which file they wrote, so model.gltf is assumed unless one of the other
    // names exists. stat looks without opening, which matters where model.glb is a FIFO.
    for (const char* name : {"model.glb", "model\x1b[2J.gltf"}) {
        struct stat info;
        if (stat(dir.PathOf(name).c_str(), &info) == 0) path = dir.PathOf(name);
    }
    // Captured here and not through load(), as the printed text is compared below.
    testing::internal::CaptureStderr();
    const LoadedModel model = loadModel(path);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(model.ok);
    EXPECT_EQ(model.message, expand(c.message, path));
    // Printed once, as it is (the name escaped), and nothing kept.
    EXPECT_EQ(printed, model.message + "\n" + (c.warning.empty() ? "" : expand(c.warning, path) + "\n"));
    EXPECT_TRUE(model.vertices.empty() && model.indices.empty() && model.parts.empty());
}

INSTANTIATE_TEST_SUITE_P(Gltf, GltfBrokenTable, ::testing::ValuesIn(brokenCases()),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.label); });

// 2000 primitives over one strip of 1000000 indices claim 1999996000 triangles from a 1 MB
// buffer: refused from the counts alone (building them would take 24 GB of indices).
TEST(GltfLimits, TrianglesOverTheLimitRefusedBeforeAnyMeshIsBuilt)
{
    Fixture f = triangle();
    std::string strip(1000000, '\0');
    // Indices run 0, 1, 2 and repeat, each within the triangle's three vertices, so the count is
    // what gets the model refused.
    for (size_t k = 0; k < strip.size(); ++k) strip[k] = char(k % 3);
    // One byte an index (5121) keeps the buffer near 1 MB. A strip of n indices makes n - 2
    // triangles: 999998 each, times 2000 primitives.
    const int indices = addAccessor(f, strip, 5121, strip.size(), "SCALAR");
    json primitive = f.gltf["meshes"][0]["primitives"][0];
    primitive["indices"] = indices;
    primitive["mode"] = 5;
    f.gltf["meshes"][0]["primitives"] = json::array();
    // The copies name the same accessor, so the claimed triangles grow while the buffer does not.
    for (int k = 0; k < 2000; ++k) f.gltf["meshes"][0]["primitives"].push_back(primitive);
    TempDir dir;
    const std::string path = writeModel(dir, f, Form::binary);
    const LoadedModel model = load(path);
    EXPECT_EQ(model.message, "Unable to read model " + path + ": 1999996000 triangles, more than the 2000000 a model may have.");
}

// The reader is chosen by the magic of a binary glTF, whatever the name, else by the name.
TEST(GltfChoice, ByMagicOrName)
{
    TempDir dir;
    // The name says .obj, but the content begins with the binary magic, which wins.
    EXPECT_TRUE(isGltfFile(dir.Write("named.obj", glb(triangle()))));
    // Without the magic the ending decides, in upper or mixed case too, even for the empty file
    // below.
    EXPECT_TRUE(isGltfFile(dir.Write("upper.GLTF", "{}")));
    EXPECT_TRUE(isGltfFile(dir.Write("upper.Glb", "")));
    EXPECT_FALSE(isGltfFile(dir.Write("model.obj", "v 0 0 0\n")));
    // A file that is not there gives false here, since its ending is not a glTF one.
    EXPECT_FALSE(isGltfFile(dir.PathOf("missing.obj")));
    // Reads the .glb written as named.obj above, showing that loadModel makes the same choice as
    // isGltfFile.
    const LoadedModel model = load(dir.PathOf("named.obj"));
    EXPECT_TRUE(model.ok) << model.message;
    EXPECT_EQ(model.TriangleCount(), 1);
}

} // namespace
