// readModel's limits on large inputs and its control: faces of the most corners split in
// linear time by both readers, a file of zero bytes refused from its first block, and a
// reading told to stop.
#include "model/ObjModel.h"
#include "tests/shaders/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

// 24 faces of maxFaceCorners corners each round one circle of as many positions: 1,572,816
// triangles. Split by a method quadratic in the corners (tinyobjloader's ear clipping takes
// some 12 s for one such face on this machine, about 5 minutes for them all), it would take
// far longer than the bound below; a linear split takes about a second.
constexpr int bigFaces = 24;
constexpr double generousSeconds = 60.0;

std::string bigPolygons(bool withLoadObjLine)
{
    std::string text = withLoadObjLine ? "vp 0 0\n" : "";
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

// Both readers (the stream, and LoadObj for a file with a line the stream does not take)
// split faces at the corner limit as fans: every triangle has the first corner, within the
// bound.
TEST(ModelRead, FacesAtTheCornerLimitSplitInLinearTime)
{
    for (const bool loadObj : {false, true}) {
        SCOPED_TRACE(loadObj ? "LoadObj" : "streamed");
        TempDir dir;
        const std::string path = dir.Write("big.obj", bigPolygons(loadObj));
        const auto start = std::chrono::steady_clock::now();
        const LoadedModel model = loadModel(path);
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
