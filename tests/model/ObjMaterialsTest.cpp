// loadModel on models of several materials: one part a material in the order of first use,
// each one range of indices, with its own colours, shininess and picture; missing materials
// and material files. Each file is read by both readers (streamed, and LoadObj for a file with
// a line the stream does not take), which must give the same parts.
#include "model/ObjModel.h"
#include "tests/shaders/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A material as five numbers a colour and the shininess: Ka, Kd, Ks, Ke (each grey or RGB).
struct Colours {
    Vec3 ka, kd, ks, ke;
    float ns;
};

// The fallback the reader is given (the wall's start material in the program).
const Colours fallback = {Vec3(0.3, 0.3, 0.3), Vec3(0.7, 0.7, 0.7), Vec3(0.9, 0.9, 0.9), Vec3(0, 0, 0), 40.0f};

struct PartCase {
    std::string name;
    size_t firstIndex, indexCount;
    Colours colours;
    std::string picture;  // the file name of its map_Kd, "" for none
};

struct MaterialsCase {
    const char* label;
    std::string obj, mtl;  // mtl goes into m.mtl when not empty
    std::vector<PartCase> parts;
    std::vector<unsigned int> indices;
    std::vector<std::string> warnings;  // "D/" stands for the folder
    std::string message = {};           // a refusal, "P" for the OBJ file's full name
};

// Four quads of a box's walls, one a colour; the red wall's two faces lie apart in the file.
const std::string boxPositions = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n";
const std::string fourColourMtl =
    "newmtl red\nKa 0.25 0 0\nKd 1 0 0\nKs 0.5 0.5 0.5\nKe 0.125 0 0\nNs 8\nmap_Kd red.png\n"
    "newmtl green\nKd 0 1 0\nNs 16\nmap_Kd green.png\n"
    "newmtl blue\nKa 0 0 0.25\nKd 0 0 1\nmap_Kd sub\\blue.png\n"
    "newmtl yellow\nKd 1 1 0\nKs 0 0 0\nmap_Kd red.png\n";

std::vector<MaterialsCase> materialsCases()
{
    std::string tooMany = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    for (int k = 0; k <= maxModelMaterials; ++k) tooMany += "usemtl m" + std::to_string(k) + "\nf 1 2 3\n";
    return {
        {"four_colours_red_again",
         "mtllib m.mtl\n" + boxPositions +
             "usemtl red\nf 1 2 3\nusemtl green\nf 2 6 7 3\nusemtl red\nf 1 3 4\n"
             "usemtl blue\nf 5 8 7 6\nusemtl yellow\nf 1 4 8 5\n",
         fourColourMtl,
         {{"red", 0, 6, {Vec3(0.25, 0, 0), Vec3(1, 0, 0), Vec3(0.5, 0.5, 0.5), Vec3(0.125, 0, 0), 8.0f}, "red.png"},
          {"green", 6, 6, {fallback.ka, Vec3(0, 1, 0), fallback.ks, fallback.ke, 16.0f}, "green.png"},
          {"blue", 12, 6, {Vec3(0, 0, 0.25), Vec3(0, 0, 1), fallback.ks, fallback.ke, 40.0f}, "sub/blue.png"},
          {"yellow", 18, 6, {fallback.ka, Vec3(1, 1, 0), Vec3(0, 0, 0), fallback.ke, 40.0f}, "red.png"}},
         // Vertices are numbered in the file's order of corners (position 4 is vertex 5); the
         // red wall's second face (0 2 5, the file's third) moved up before the green wall.
         {0, 1, 2, 0, 2, 5, 1, 3, 2, 3, 4, 2, 6, 7, 3, 7, 4, 3, 0, 5, 6, 5, 7, 6},
         {}},
        {"missing_material_named_once",
         "mtllib m.mtl\n" + boxPositions +
             "usemtl ghost\nf 1 2 3\nusemtl green\nf 1 3 4\nusemtl ghost\nf 5 6 7\n",
         fourColourMtl,
         {{"ghost", 0, 6, fallback, ""},
          {"green", 6, 3, {fallback.ka, Vec3(0, 1, 0), fallback.ks, fallback.ke, 16.0f}, "green.png"}},
         {0, 1, 2, 4, 5, 6, 0, 2, 3},
         {"Material \"ghost\" is not in the model's material files, its faces keep the start material."}},
        // Named twice, said once.
        {"missing_mtl_file",
         "mtllib none.mtl\n" + boxPositions + "usemtl red\nf 1 2 3\nmtllib none.mtl\nusemtl green\nf 1 3 4\n",
         "",
         {{"red", 0, 3, fallback, ""}, {"green", 3, 3, fallback, ""}},
         {0, 1, 2, 0, 2, 3},
         {"Material file not read, the model keeps its start material: Unable to open file: D/none.mtl"}},
        // A black first material colours its own faces only.
        {"first_material_black",
         "mtllib m.mtl\n" + boxPositions + "usemtl black\nf 1 2 3\nusemtl green\nf 1 3 4\n",
         "newmtl black\nKa 0 0 0\nKd 0 0 0\nKs 0 0 0\nnewmtl green\nKd 0 1 0\nNs 16\n",
         {{"black", 0, 3, {Vec3(0, 0, 0), Vec3(0, 0, 0), Vec3(0, 0, 0), fallback.ke, 40.0f}, ""},
          {"green", 3, 3, {fallback.ka, Vec3(0, 1, 0), fallback.ks, fallback.ke, 16.0f}, ""}},
         {0, 1, 2, 0, 2, 3},
         {}},
        // Faces before any usemtl line have no material: the fallback, and no warning.
        {"faces_before_any_material",
         "mtllib m.mtl\n" + boxPositions + "f 1 2 3\nusemtl green\nf 1 3 4\n",
         fourColourMtl,
         {{"", 0, 3, fallback, ""},
          {"green", 3, 3, {fallback.ka, Vec3(0, 1, 0), fallback.ks, fallback.ke, 16.0f}, "green.png"}},
         {0, 1, 2, 0, 2, 3},
         {}},
        {"too_many_materials", tooMany, "", {}, {}, {},
         "Unable to read model P: more than the 1024 materials a model may have."},
    };
}

std::string withFolder(std::string text, const std::string& folder)
{
    const size_t d = text.find("D/");
    if (d != std::string::npos) text.replace(d, 1, folder);
    return text;
}

void expectColour(const Vec3& got, const Vec3& want, const char* what)
{
    EXPECT_EQ(got.x, want.x) << what;
    EXPECT_EQ(got.y, want.y) << what;
    EXPECT_EQ(got.z, want.z) << what;
}

void PrintTo(const MaterialsCase& c, std::ostream* os) { *os << c.label; }

class MaterialsTable : public ::testing::TestWithParam<MaterialsCase> {};

TEST_P(MaterialsTable, OnePartAMaterialByBothReaders)
{
    const MaterialsCase& c = GetParam();
    TempDir dir;
    const std::string folder = dir.PathOf("");
    if (!c.mtl.empty()) dir.Write("m.mtl", c.mtl);
    phMaterialData start;
    start.AmbientColor = fallback.ka;
    start.DiffuseColor = fallback.kd;
    start.SpecularColor = fallback.ks;
    start.EmissiveColor = fallback.ke;
    start.SpecularExponent = fallback.ns;
    for (const bool loadObj : {false, true}) {
        SCOPED_TRACE(loadObj ? "LoadObj" : "streamed");
        const std::string path = dir.Write(loadObj ? "b.obj" : "a.obj", c.obj);
        ModelReadControl control;
        control.withLoadObj = loadObj;
        testing::internal::CaptureStderr();
        const LoadedModel model = readModel(path, start, control);
        printModelMessages(model);
        testing::internal::GetCapturedStderr();
        if (!c.message.empty()) {
            std::string message = c.message;
            message.replace(message.find(" P") + 1, 1, path);
            EXPECT_EQ(model.message, message);
            EXPECT_TRUE(model.parts.empty());
            continue;
        }
        ASSERT_TRUE(model.ok) << model.message;
        std::vector<std::string> warnings;
        for (const std::string& w : c.warnings) warnings.push_back(withFolder(w, folder.substr(0, folder.size() - 1)));
        EXPECT_EQ(model.warnings, warnings);
        EXPECT_EQ(model.indices, c.indices);
        ASSERT_EQ(model.parts.size(), c.parts.size());
        for (size_t k = 0; k < c.parts.size(); ++k) {
            const ModelPart& got = model.parts[k];
            const PartCase& want = c.parts[k];
            SCOPED_TRACE("part " + want.name);
            EXPECT_EQ(got.materialName, want.name);
            EXPECT_EQ(got.firstIndex, want.firstIndex);
            EXPECT_EQ(got.indexCount, want.indexCount);
            expectColour(got.material.AmbientColor, want.colours.ka, "Ka");
            expectColour(got.material.DiffuseColor, want.colours.kd, "Kd");
            expectColour(got.material.SpecularColor, want.colours.ks, "Ks");
            expectColour(got.material.EmissiveColor, want.colours.ke, "Ke");
            EXPECT_EQ(got.material.SpecularExponent, want.colours.ns);
            EXPECT_EQ(got.diffuseTexture, want.picture.empty() ? "" : folder + want.picture);
            EXPECT_TRUE(got.diffuseTextureBytes.empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Obj, MaterialsTable, ::testing::ValuesIn(materialsCases()),
                         [](const ::testing::TestParamInfo<MaterialsCase>& info) { return std::string(info.param.label); });

}  // namespace
