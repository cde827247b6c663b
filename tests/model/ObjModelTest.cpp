// loadModel on a table of OBJ files (with and without normals and texture coordinates, quads,
// materials, broken, empty, over the limit, special files), the model's placement, and
// GlGeomMesh building a model's buffers.
#include "model/ObjModel.h"
#include "model/ObjStream.h"
#include "geometry/GlGeomMesh.h"
#include "tests/shaders/TempDir.h"
#include "tests/support/GlTestContext.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>

namespace {

struct ModelCase {
    const char* label;
    std::string obj;                 // model.obj
    std::string mtl;                 // materials.mtl, written when not empty
    // Expected: the message ("P" stands for model.obj's full name, "D/" for its folder), or
    // for a model that loads its vertices and indices.
    std::string message;
    std::vector<float> vertices = {};
    std::vector<unsigned int> indices = {};
    bool fileNormals = false, fileTexCoords = false;
    std::vector<std::string> warnings = {};
    std::string diffuseTexture = {};
    bool fifo = false;
};

const float r3 = float(1.0 / std::sqrt(3.0));  // a smooth normal at a cube's corner

std::vector<ModelCase> modelCases()
{
    // A face of one corner more than a face may have, on line 4.
    std::string polygon = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf";
    for (int k = 0; k < maxFaceCorners + 1; ++k) polygon += " 1";
    polygon += "\nf 1 2 3\n";
    // Lines that end at a lone "\r", as tinyobjloader reads them: faces of one triangle each,
    // exactly as many as a model may have, and one more.
    std::string crAtLimit = "v 0 0 0\rv 1 0 0\rv 0 1 0\r";
    for (int k = 0; k < 2000000; ++k) crAtLimit += "f 1 2 3\r";
    const std::string crOverLimit = crAtLimit + "f 1 2 3\r";
    return {
        {"triangle_with_all", "v 0 0 0\nv 2 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nvn 0 0 1\n"
                              "f 1/1/1 2/2/1 3/3/1\n", "", "",
         {0, 0, 0, 0, 0, 1, 0, 0, 2, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 0, 1},
         {0, 1, 2}, true, true},
        // Without normals: the face's own normal, counter-clockwise seen from +z. The square
        // is split along the diagonal from corner 2 to corner 4 (tinyobjloader takes corners
        // 1 2 4, then 2 3 4), so corner 4 becomes vertex 2.
        {"quad_positions_only", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n", "", "",
         {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0,
          1, 1, 0, 0, 0, 1, 0, 0},
         {0, 1, 2, 1, 3, 2}},
        // A polygon of more than 4 corners: a fan from its first corner.
        {"pentagon_as_a_fan", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0.5 2 0\nv 0 1 0\nf 1 2 3 4 5\n", "", "",
         {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0,
          0.5f, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0},
         {0, 1, 2, 0, 2, 3, 0, 3, 4}},
        // A quad that refers to a missing vertex (tinyobjloader drops it with a warning).
        {"quad_past_the_end", "v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 3\nf 1 2 3 7\n", "",
         "Unable to read model P: line 5: a face refers to a vertex, normal or texture coordinate "
         "the file does not have."},
        // Texture coordinates without normals, counted back from the end (negative indices).
        {"relative_indices_texcoords", "v 0 0 0\nv 1 0 0\nv 0 0 -1\nvt 0.5 0.25\nf -3/-1 -2/-1 -1/-1\n",
         "", "",
         {0, 0, 0, 0, 1, 0, 0.5f, 0.25f, 1, 0, 0, 0, 1, 0, 0.5f, 0.25f, 0, 0, -1, 0, 1, 0, 0.5f, 0.25f},
         {0, 1, 2}, false, true},
        // Corners that share a position share one smooth normal: three faces of a cube
        // meet at (1, 1, 1), which gets their normalised sum.
        {"smooth_corner", "v 1 1 1\nv 0 1 1\nv 0 1 0\nv 1 1 0\nv 1 0 1\nv 1 0 0\nv 0 0 1\n"
                          "f 1 4 3 2\nf 1 5 6 4\nf 1 2 7 5\n", "", "",
         {}, {}},
        // Normals given for some corners only: the others are computed.
        {"some_normals", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 1 0 0\nf 1//1 2 3\n", "", "",
         {0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0},
         {0, 1, 2}},
        {"missing_mtl", "mtllib none.mtl\nusemtl red\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", "", "",
         {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0},
         {0, 1, 2}, false, false,
         {"Material file not read, the model keeps its start material: Unable to open file: D/none.mtl"}},
        {"material_and_texture",
         "mtllib materials.mtl\nusemtl wood\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n",
         "newmtl other\nKd 1 1 1\nnewmtl wood\nKd 0.25 0.5 0.75\nKs 0.125 0.125 0.125\nNs 10\n"
         "map_Kd textures\\wood.png\n", "",
         {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0},
         {0, 1, 2}, false, false, {}, "D/textures/wood.png"},
        {"broken_at_line_5", "v 0 0 0\nv 1 0 0\n# a comment\nv 0 1 0\nf 1 0 2\nf 1 2 3\n", "",
         "Unable to read model P: line 5: Failed parse `f' line(e.g. zero value for face index. line 5.)"},
        {"index_past_the_end", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 1 2 9\n", "",
         "Unable to read model P: line 5: a face refers to a vertex, normal or texture coordinate "
         "the file does not have."},
        {"normal_past_the_end", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//2 3//1\n", "",
         "Unable to read model P: line 5: a face refers to a vertex, normal or texture coordinate "
         "the file does not have."},
        {"only_face_dropped", "v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 3 -9\n", "",
         "Unable to read model P: line 4: a face refers to a vertex, normal or texture coordinate "
         "the file does not have."},
        {"no_faces", "v 0 0 0\nv 1 0 0\nv 0 1 0\nl 1 2\n", "", "Unable to read model P: it has no faces."},
        {"empty_file", "", "", "Unable to read model P: it has no faces."},
        {"face_over_the_corner_limit", polygon, "",
         "Unable to read model P: line 4: a face of 65537 corners, more than the 65536 a face may have."},
        // A zero byte: no text file, whatever comes before it.
        {"zero_byte", std::string("v 0 0 0\nv 1 0 0\n\0v 0 1 0\nf 1 2 3\n", 25), "",
         "Unable to read model P: it is not a text file (a zero byte at offset 16)."},
        {"cr_lines_at_the_limit", crAtLimit, "", ""},
        {"cr_lines_over_the_limit", crOverLimit, "",
         "Unable to read model P: 2000001 triangles, more than the 2000000 a model may have."},
        // Line numbers count "\r\n" once and a lone "\r" as an end of line.
        {"cr_lines_bad_index_at_line_6", "v 0 0 0\r\nv 1 0 0\rv 0 1 0\n\rf 1 2 3\r\nf 1 2 9\r", "",
         "Unable to read model P: line 6: a face refers to a vertex, normal or texture coordinate "
         "the file does not have."},
        {"fifo", "", "", "Unable to open file: P", {}, {}, false, false, {}, {}, true},
    };
}

// The folder goes in first: a random folder name may itself end in "D", which must not be
// taken for the placeholder once the path is in.
std::string expand(std::string text, const std::string& path, const std::string& folder)
{
    const size_t d = text.find("D/");
    if (d != std::string::npos) text.replace(d, 1, folder);
    if (text.rfind("Unable", 0) == 0) {
        const size_t at = text.find(" P");
        if (at != std::string::npos) text.replace(at + 1, 1, path);
    }
    return text;
}

class ModelTable : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ModelTable, LoadsOrRefusesWithItsMessage)
{
    const ModelCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.PathOf("model.obj");
    const std::string folder = dir.PathOf("");
    if (c.fifo) ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    else dir.Write("model.obj", c.obj);
    if (!c.mtl.empty()) dir.Write("materials.mtl", c.mtl);

    phMaterialData fallback;
    fallback.AmbientColor.Set(0.3, 0.3, 0.3);
    fallback.DiffuseColor.Set(0.7, 0.7, 0.7);
    fallback.SpecularExponent = 40.0f;
    testing::internal::CaptureStderr();
    const LoadedModel model = loadModel(path, fallback);
    const std::string printed = testing::internal::GetCapturedStderr();

    const std::string message = expand(c.message, path, folder.substr(0, folder.size() - 1));
    EXPECT_EQ(model.message, message);
    EXPECT_EQ(model.ok, message.empty());
    std::vector<std::string> warnings;
    for (const std::string& w : c.warnings) warnings.push_back(expand(w, path, folder.substr(0, folder.size() - 1)));
    EXPECT_EQ(model.warnings, warnings);
    // Every message and warning is printed once, one line each, the message first.
    std::string expectedPrinted = message.empty() ? "" : message + "\n";
    for (const std::string& w : warnings) expectedPrinted += w + "\n";
    EXPECT_EQ(printed, expectedPrinted);
    if (!model.ok) {
        EXPECT_TRUE(model.vertices.empty() && model.indices.empty());
        return;
    }
    EXPECT_EQ(model.fileNormals, c.fileNormals);
    EXPECT_EQ(model.fileTexCoords, c.fileTexCoords);
    ASSERT_EQ(model.parts.size(), 1u);
    EXPECT_EQ(model.parts[0].diffuseTexture, expand(c.diffuseTexture, path, folder.substr(0, folder.size() - 1)));
    if (std::string(c.label) == "cr_lines_at_the_limit") {
        ASSERT_EQ(model.TriangleCount(), int(maxModelTriangles));
        ASSERT_EQ(model.VertexCount(), 3);
        for (int t = 0; t < model.TriangleCount(); t += 400000)
            EXPECT_EQ(std::vector<unsigned int>(model.indices.begin() + 3 * t, model.indices.begin() + 3 * t + 3),
                      (std::vector<unsigned int>{0, 1, 2}));
        return;
    }
    if (std::string(c.label) == "smooth_corner") {
        // Vertex 0 is (1, 1, 1), where the +y, +x and +z faces meet.
        ASSERT_EQ(model.TriangleCount(), 6);
        ASSERT_EQ(model.VertexCount(), 7);
        for (int d = 0; d < 3; ++d) EXPECT_NEAR(model.vertices[3 + d], r3, 1e-6f);
        return;
    }
    EXPECT_EQ(model.indices, c.indices);
    ASSERT_EQ(model.vertices.size(), c.vertices.size());
    for (size_t k = 0; k < c.vertices.size(); ++k) EXPECT_NEAR(model.vertices[k], c.vertices[k], 1e-6f) << "float " << k;
}

INSTANTIATE_TEST_SUITE_P(Obj, ModelTable, ::testing::ValuesIn(modelCases()),
                         [](const ::testing::TestParamInfo<ModelCase>& info) { return std::string(info.param.label); });

// The file is streamed face by face when LoadObj would read each of its lines the same way;
// withLoadObj makes the reading use LoadObj. Both must give the same model to the bit: quads split along the shorter diagonal either way,
// negative indices, corners that differ only in their normal or texture coordinate, the
// material of the first face, line ends "\r\n".
TEST(ModelReaders, StreamedAsLoadObjReads)
{
    const char* mtl = "newmtl other\nKd 1 1 1\nnewmtl wood\nKd 0.25 0.5 0.75\nmap_Kd wood.png\n";
    const std::vector<std::pair<const char*, std::string>> files = {
        {"quad_13_shorter", "v 0 0 0\nv 2 0 0\nv 3 1 0\nv 0 1 0\nf 1 2 3 4\n"},
        {"quad_02_shorter", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv -2 1 0\nf 1 2 3 4\n"},
        {"shared_and_split_corners",
         "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvt 0 0\nvt 1 1\nvn 0 0 1\nvn 0 1 0\n"
         "f 1/1/1 2/2/1 3/1/1\nf -3/-1/-2 -1/-2/-1 -2/-1/-2\nf 2//1 4//2 3//1\nf 1/1 2/1 4/2 3/2\n"},
        {"materials_in_turn",
         "mtllib m.mtl\nusemtl other\nusemtl wood\no thing\ng part of it\ns 1\nv 0 0 0\nv 1 0 0\nv 0 1 0\n"
         "f 1 2 3\nusemtl other\nf 1 3 2\n"},
        {"pentagon", "v 0 0 0\nv 2 0 0\nv 2 1 0\nv 1 2 0\nv 0 1 0\nf 1 2 3 4 5\n"},
        {"crlf", "# a comment\r\nv 0 0 0\r\nv 1 0 0\r\nv 0 1 0\r\nvn 0 0 1\r\nf 1//1 2//1 3//1\r\n"},
        // Trailing spaces, a usemtl of two words and two spaces, lines neither mesh takes, a face
        // of 2 corners (dropped) and a corner whose texture coordinate follows a space.
        {"trailing_spaces_and_other_lines",
         "mtllib m.mtl \nv 0 0 0 \nv 1 0 0\t\nv 0 1 0 \nvt 0 0 \nvn 0 0 1 \nvp 0 0\ncstype bspline\n"
         "t crease 1/0/0 1\nl 1 2 \np +1 -1\nvw 1 0 1\nusemtl  wood and more \nf 1/1/1 2/1/1 03/+1/1 \n"
         "f 1 2 \nf 2/ 1 3 1\n"},
        // A usemtl glued to its name, and one with none: LoadObj's switches to "wood" and to no
        // material, which the callback reader passes over.
        {"usemtl_glued_and_bare",
         "mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtlwood\nf 1 2 3\nusemtl\nf 1 3 2\nusemtlwood\nf 2 1 3\n"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.first);
        TempDir dir;
        dir.Write("m.mtl", mtl);
        const LoadedModel streamed = loadModel(dir.Write("a.obj", file.second));
        ModelReadControl withLoadObj;
        withLoadObj.withLoadObj = true;
        const LoadedModel read = readModel(dir.Write("b.obj", file.second), {}, withLoadObj);
        ASSERT_TRUE(streamed.ok) << streamed.message;
        ASSERT_TRUE(read.ok) << read.message;
        EXPECT_EQ(streamed.indices, read.indices);
        EXPECT_EQ(streamed.vertices, read.vertices);
        EXPECT_EQ(streamed.fileNormals, read.fileNormals);
        EXPECT_EQ(streamed.fileTexCoords, read.fileTexCoords);
        ASSERT_EQ(streamed.parts.size(), read.parts.size());
        for (size_t k = 0; k < read.parts.size(); ++k) {
            const ModelPart &a = streamed.parts[k], &b = read.parts[k];
            EXPECT_EQ(a.materialName, b.materialName);
            EXPECT_EQ(a.firstIndex, b.firstIndex);
            EXPECT_EQ(a.indexCount, b.indexCount);
            EXPECT_EQ(a.material.DiffuseColor.x, b.material.DiffuseColor.x);
            EXPECT_EQ(a.diffuseTexture.substr(a.diffuseTexture.rfind('/') + 1),
                      b.diffuseTexture.substr(b.diffuseTexture.rfind('/') + 1));
        }
    }
}

// Which lines the stream takes: those that LoadObj reads alike, no other.
TEST(ModelReaders, StreamableLines)
{
    const std::vector<std::pair<std::string, bool>> lines = {
        {"v 1 2 3", true},         {"vt 0.5 1", true},   {"# any text", true},
        {"f 1 2 3", true},         {"f 1/2 3/4 5/6 7/8", true},
        {"f -1//2 -2//3 -3//4", true},
        {"f 1 2", true},           // a degenerate face: dropped by both
        {"f 1 2 3 4 5", true},     // a polygon: split as a fan by both readers
        {"f 1 0 2", false},        // zero: LoadObj's error
        {"f 1/0/1 2/1/1 3/1/1", false},
        {"f 1/ 2 3", true},        // both take the 2 as the first corner's texture coordinate
        {"f 1 2 3x", true},        {"f 1//", false},     {"f 1/2/3/4 5 6", false},
        {"f 01 +2 3", true},       // both read each number with atoi
        {"f 1 -0 2", false},       {"f 1 2 3 ", true},   {"v 1 2 3 ", true},
        {"f 1 2 1234567890", false},  // more digits than the stream reads
        {"usemtl two words ", true},  // LoadObj's name is the first word, and the stream's
        {"usemtlwood", true},      {"usemtl", true},     {"g two names", true},  // materials: MaterialSwitches
        {"l 1 2", true},           {"l 1 0", false},     {"p 1/", false},
        {"vp 0 0", true},          {"vw 1 -1 1", true},  {"cstype bspline", true},
    };
    for (const auto& line : lines) {
        const char* p = line.first.data();
        const char* e = p + line.first.size();
        EXPECT_EQ(streamableLine(p, e), line.second) << line.first;
    }
    bool streamable = true;
    const std::string pentagon = "f 1 2 3 4 5";
    EXPECT_EQ(faceCorners(pentagon.data(), pentagon.data() + pentagon.size(), streamable), 5);
    EXPECT_TRUE(streamable);
}

// Smooth normals of a face whose cross product overflows a float (coordinates near its
// limits) point up, never NaN; a face of ordinary size keeps its own.
TEST(ModelReaders, SmoothNormalsStayFiniteNearTheFloatsLimits)
{
    TempDir dir;
    const LoadedModel huge = loadModel(dir.Write("huge.obj", "v 0 0 0\nv 8e31 0 0\nv 0 0 -8e31\nf 1 2 3\n"));
    ASSERT_TRUE(huge.ok) << huge.message;
    const LoadedModel small = loadModel(dir.Write("small.obj", "v 0 0 0\nv 8 0 0\nv 0 0 -8\nf 1 2 3\n"));
    ASSERT_TRUE(small.ok) << small.message;
    for (int v = 0; v < 3; ++v) {
        EXPECT_EQ(huge.vertices[8 * v + 3], 0.0f);
        EXPECT_EQ(huge.vertices[8 * v + 4], 1.0f);
        EXPECT_EQ(huge.vertices[8 * v + 5], 0.0f);
        EXPECT_EQ(small.vertices[8 * v + 4], 1.0f);  // (8, 0, 0) x (0, 0, -8) points up too
    }
}

// Colours and shininess that the .mtl sets replace the fallback; the others stay.
TEST(ModelMaterial, MtlFieldsOverTheFallback)
{
    TempDir dir;
    dir.Write("materials.mtl", "newmtl wood\nKd 0.25 0.5 0.75\nKe 0.5 0 0\nNs 10\n");
    const std::string path =
        dir.Write("m.obj", "mtllib materials.mtl\nusemtl wood\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    phMaterialData fallback;
    fallback.AmbientColor.Set(0.3, 0.3, 0.3);
    fallback.SpecularColor.Set(0.9, 0.9, 0.9);
    fallback.SpecularExponent = 40.0f;
    const LoadedModel model = loadModel(path, fallback);
    ASSERT_TRUE(model.ok) << model.message;
    ASSERT_EQ(model.parts.size(), 1u);
    const phMaterialData& m = model.parts[0].material;
    EXPECT_EQ(m.AmbientColor.x, 0.3);   // not in the .mtl
    EXPECT_EQ(m.SpecularColor.y, 0.9);  // not in the .mtl
    EXPECT_EQ(m.DiffuseColor.x, 0.25);
    EXPECT_EQ(m.DiffuseColor.z, 0.75);
    EXPECT_EQ(m.EmissiveColor.x, 0.5);
    EXPECT_EQ(m.SpecularExponent, 10.0f);
}

// The largest extent becomes 3 units; the model stands on y = 0, centred on the y axis.
TEST(ModelPlacement, FitsTheBoxOnTheFloor)
{
    TempDir dir;
    const std::string path = dir.Write("m.obj", "v -1 2 -3\nv 3 4 1\nv 3 2 -3\nf 1 2 3\n");
    const LoadedModel model = loadModel(path);
    ASSERT_TRUE(model.ok) << model.message;
    EXPECT_EQ(model.boundsMin.x, -1.0);
    EXPECT_EQ(model.boundsMax.y, 4.0);
    const Vec3 low = model.placement.TransformPoint(Vec3(-1, 2, -3));
    const Vec3 high = model.placement.TransformPoint(Vec3(3, 4, 1));
    EXPECT_NEAR(low.x, -1.5, 1e-12);
    EXPECT_NEAR(low.y, 0.0, 1e-12);
    EXPECT_NEAR(low.z, -1.5, 1e-12);
    EXPECT_NEAR(high.x, 1.5, 1e-12);
    EXPECT_NEAR(high.y, 1.5, 1e-12);
    EXPECT_NEAR(high.z, 1.5, 1e-12);
    // A model of one point keeps its size and is only moved.
    const Mat4 point = modelPlacement(Vec3(2, 3, 4), Vec3(2, 3, 4));
    const Vec3 moved = point.TransformPoint(Vec3(2, 3, 4));
    EXPECT_EQ(moved.x, 0.0);
    EXPECT_EQ(moved.y, 0.0);
    EXPECT_EQ(moved.z, 0.0);
}

// A model's mesh in GL: the stored layout as it is with (0, 1, 2), positions alone with
// (0, -1, -1), and the indices unchanged.
TEST(ModelMeshGl, BuffersHoldTheModel)
{
    REQUIRE_GL_CONTEXT();
    takeGlErrors();
    TempDir dir;
    const LoadedModel model =
        loadModel(dir.Write("m.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 1\nf 1/1 2/1 3/2 4/2\n"));
    ASSERT_TRUE(model.ok) << model.message;
    struct Build { int normal, texCoord; size_t floats; };
    for (const Build b : {Build{1, 2, 8}, Build{-1, -1, 3}}) {
        GlGeomMesh mesh;
        mesh.SetMesh(model.vertices, model.indices);
        mesh.BuildBuffers(0, b.normal, b.texCoord);
        ASSERT_TRUE(mesh.IsUpToDate());
        std::vector<float> stored(size_t(model.VertexCount()) * b.floats);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.GetVbo());
        glGetBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(stored.size() * sizeof(float)), stored.data());
        for (int v = 0; v < model.VertexCount(); ++v)
            for (size_t f = 0; f < b.floats; ++f)
                EXPECT_EQ(stored[size_t(v) * b.floats + f], model.vertices[size_t(v) * 8 + f]) << v << " " << f;
        std::vector<unsigned int> indices(model.indices.size());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.GetEbo());
        glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(indices.size() * sizeof(unsigned int)), indices.data());
        EXPECT_EQ(indices, model.indices);
        EXPECT_EQ(mesh.IndexCount(), 6);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        mesh.Release();
    }
    EXPECT_TRUE(takeGlErrors().empty());
}

} // namespace
