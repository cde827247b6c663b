// readModel's limits on large inputs and its control: faces of the most corners split in
// linear time by both readers, a file of zero bytes refused from its first block, and a
// reading told to stop; a reading packed for the page's model worker and back.
#include "model/ModelPack.h"
#include "model/ObjModel.h"
#include "tests/shaders/TempDir.h"
#include "tests/support/Sanitizers.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

// 24 faces of maxFaceCorners corners each round one circle of as many positions: 1,572,816
// triangles. Split by a method quadratic in the corners (tinyobjloader's ear clipping takes
// some 12 s for one such face on this machine, about 5 minutes for them all), it would take
// far longer than the bound below; a linear split takes about a second. Under AddressSanitizer,
// whose build checks the memory and not the time, two faces: 24 take it over two minutes.
#ifdef LITSCENE_ASAN
constexpr int bigFaces = 2;
#else
constexpr int bigFaces = 24;
#endif
constexpr double generousSeconds = 60.0;

std::string bigPolygons()
{
    std::string text;
    char line[64];
    for (long long k = 0; k < maxFaceCorners; ++k) {
        const double a = 2.0 * 3.141592653589793 * double(k) / double(maxFaceCorners);
        std::snprintf(line, sizeof line, "v %.7f %.7f 0\n", std::cos(a), std::sin(a));
        text += line;
    }
    for (int f = 0; f < bigFaces; ++f) {
        text += "f";
        for (long long k = 1; k <= maxFaceCorners; ++k) text += " " + std::to_string(k);
        text += "\n";
    }
    return text;
}

// Both readers (the stream, and LoadObj) split faces at the corner limit as fans: every
// triangle has the first corner, within the bound.
TEST(ModelRead, FacesAtTheCornerLimitSplitInLinearTime)
{
    for (const bool loadObj : {false, true}) {
        SCOPED_TRACE(loadObj ? "LoadObj" : "streamed");
        TempDir dir;
        const std::string path = dir.Write("big.obj", bigPolygons());
        ModelReadControl control;
        control.withLoadObj = loadObj;
        const auto start = std::chrono::steady_clock::now();
        const LoadedModel model = readModel(path, {}, control);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ASSERT_TRUE(model.ok) << model.message;
        EXPECT_LT(seconds, generousSeconds);
        ASSERT_EQ(model.TriangleCount(), bigFaces * int(maxFaceCorners - 2));
        ASSERT_EQ(model.VertexCount(), int(maxFaceCorners));
        const int last = model.TriangleCount() - 1;
        EXPECT_EQ(std::vector<unsigned>(model.indices.begin(), model.indices.begin() + 6),
                  (std::vector<unsigned>{0, 1, 2, 0, 2, 3}));
        EXPECT_EQ(std::vector<unsigned>(model.indices.begin() + 3 * last, model.indices.end()),
                  (std::vector<unsigned>{0, unsigned(maxFaceCorners - 2), unsigned(maxFaceCorners - 1)}));
    }
}

// A GiB of zero bytes (a sparse file) is refused as no text file after its first block: the
// progress says how little was read.
TEST(ModelRead, ZeroBytesRefusedAtOnce)
{
    TempDir dir;
    const std::string path = dir.Write("zeros.obj", "");
    ASSERT_EQ(truncate(path.c_str(), maxModelFileBytes), 0);
    std::atomic<float> progress{-1.0f};
    ModelReadControl control;
    control.progress = &progress;
    const LoadedModel model = readModel(path, {}, control);
    EXPECT_FALSE(model.ok);
    EXPECT_EQ(model.message, "Unable to read model " + path + ": it is not a text file (a zero byte at offset 0).");
    EXPECT_GE(progress.load(), 0.0f);
    EXPECT_LT(progress.load(), 0.001f);
}

// A reading told to stop ends as cancelled, with no message and no mesh; one that goes on
// reports its whole way.
TEST(ModelRead, CancelledReadingEndsWithoutAMessage)
{
    TempDir dir;
    const std::string path = dir.Write("t.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    std::atomic<bool> cancel{true};
    std::atomic<float> progress{0.0f};
    const LoadedModel stopped = readModel(path, {}, ModelReadControl{&cancel, &progress});
    EXPECT_FALSE(stopped.ok);
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_EQ(stopped.message, "");
    EXPECT_TRUE(stopped.vertices.empty() && stopped.indices.empty());
    cancel = false;
    const LoadedModel read = readModel(path, {}, ModelReadControl{&cancel, &progress});
    EXPECT_TRUE(read.ok);
    EXPECT_FALSE(read.cancelled);
    EXPECT_EQ(progress.load(), 1.0f);
}

}  // namespace

// A request and a model packed and unpacked are the same again, every field; bytes cut short
// or with more after them are refused.
TEST(ModelPack, RoundTripsAndRefusesPartialBytes)
{
    ModelRequest request;
    request.path = "/dropped/1/m.obj";
    request.fallbackMaterial.DiffuseColor.Set(0.25, 0.5, 0.75);
    request.files = {{"/dropped/1/m.obj", std::string("v 0 0 0\n\0x", 10)}, {"/dropped/1/m.mtl", "newmtl a\n"}};
    const std::string packedRequest = packModelRequest(request);
    ModelRequest back;
    ASSERT_TRUE(unpackModelRequest(packedRequest.data(), packedRequest.size(), back));
    EXPECT_EQ(back.path, request.path);
    EXPECT_EQ(back.fallbackMaterial.DiffuseColor.z, 0.75);
    ASSERT_EQ(back.files.size(), 2u);
    EXPECT_EQ(back.files[0].bytes, request.files[0].bytes);
    EXPECT_EQ(back.files[1].path, "/dropped/1/m.mtl");

    TempDir dir;
    const std::string path = dir.Write("t.obj", "v 0 0 0\nv 2 0 0\nv 0 1 0\nvt 0 0\nf 1/1 2/1 3/1\n");
    LoadedModel model = loadModel(path);
    ASSERT_TRUE(model.ok);
    model.warnings = {"one", "two"};
    ModelPart part;
    part.materialName = "wood";
    part.diffuseTextureBytes = {1, 2, 3};
    part.indexCount = 3;
    model.parts = {part};
    const std::string packed = packLoadedModel(model);
    LoadedModel copy;
    ASSERT_TRUE(unpackLoadedModel(packed.data(), packed.size(), copy));
    EXPECT_TRUE(copy.ok);
    EXPECT_EQ(copy.vertices, model.vertices);
    EXPECT_EQ(copy.indices, model.indices);
    EXPECT_EQ(copy.warnings, model.warnings);
    EXPECT_EQ(copy.fileTexCoords, true);
    ASSERT_EQ(copy.parts.size(), 1u);
    EXPECT_EQ(copy.parts[0].materialName, "wood");
    EXPECT_EQ(copy.parts[0].diffuseTextureBytes, part.diffuseTextureBytes);
    EXPECT_EQ(copy.parts[0].indexCount, 3u);
    EXPECT_EQ(copy.boundsMax.x, 2.0);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(copy.placement.m[k], model.placement.m[k]) << k;

    for (const std::string& bytes : {packed.substr(0, packed.size() - 1), packed + "x"}) {
        LoadedModel partial;
        EXPECT_FALSE(unpackLoadedModel(bytes.data(), bytes.size(), partial));
    }
    EXPECT_FALSE(unpackModelRequest(packedRequest.data(), packedRequest.size() - 3, back));
}
