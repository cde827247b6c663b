// A model loaded off the frame loop: the mesh goes into its buffers slice by slice, the frames
// go on with the bar along the bottom while the file is read, a second load cancels the first,
// the user's Cancel says so, and a setup's model fields apply once its model is in.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "geometry/GlGeomMesh.h"
#include "render/SharedState.h"
#include "render/VertexAttribs.h"
#include "scene/SceneModel.h"
#include "scene/SceneModelLoad.h"
#include "setup/SetupJson.h"
#include "setup/SetupState.h"
#include "tests/scene/SceneFixture.h"
#include "tests/shaders/TempDir.h"

namespace {

// A grid of side n on the floor's plane: 2 n^2 triangles. At n = 700, 980,000 triangles in a
// 27 MB file: a few tenths of a second of reading, far more than a start waits.
std::string grid(int n)
{
    std::string text;
    char line[64];
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            std::snprintf(line, sizeof line, "v %d 0 %d\n", i, j);
            text += line;
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int a = j * (n + 1) + i + 1, b = a + 1, c = a + n + 1, d = c + 1;
            std::snprintf(line, sizeof line, "f %d %d %d\nf %d %d %d\n", a, c, b, b, c, d);
            text += line;
        }
    return text;
}
constexpr int bigSide = 700;
constexpr int bigTriangles = 2 * bigSide * bigSide;
const char* const triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";

// The bar's colours (SceneModelLoad.cpp), 8 bits a channel.
const Rgb trough{31, 31, 36}, barColour{140, 191, 255};

class ModelLoad : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        runAnimation = false;
        setSceneModelLoadsInBackground(true);
    }
    void TearDown() override
    {
        setSceneModelLoadsInBackground(false);
        SceneTest::TearDown();
    }
    // Frames until the load under way ends (at most a generous minute); their count.
    int framesUntilLoaded()
    {
        int frames = 0;
        const auto start = std::chrono::steady_clock::now();
        while (sceneModelLoading() && std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
            frame();
            ++frames;
        }
        EXPECT_FALSE(sceneModelLoading());
        return frames;
    }
    TempDir dir;
};

}  // namespace

// Slices of at most the size given, the vertices first, then the indices: the buffers then
// hold the mesh byte for byte.
TEST_F(ModelLoad, SlicesFillTheBuffersExactly)
{
    std::vector<float> vertices(8 * 1000);
    for (size_t k = 0; k < vertices.size(); ++k) vertices[k] = float(k) * 0.5f;
    std::vector<unsigned int> indices(3 * 700);
    for (size_t k = 0; k < indices.size(); ++k) indices[k] = unsigned(k % 1000);
    GlGeomMesh mesh;
    mesh.SetMesh(vertices, indices);
    mesh.StartSlicedBuild(attribPosition, attribNormal, attribTexCoords);
    const size_t total = vertices.size() * 4 + indices.size() * 4, slice = 4096;
    size_t slices = 1;
    while (!mesh.BuildSlice(slice)) ++slices;
    EXPECT_EQ(slices, (total + slice - 1) / slice);
    EXPECT_TRUE(mesh.IsUpToDate());
    std::vector<float> vertexBuffer(vertices.size());
    std::vector<unsigned int> indexBuffer(indices.size());
    glBindBuffer(GL_ARRAY_BUFFER, mesh.GetVbo());
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices.size() * 4), vertexBuffer.data());
    glBindBuffer(GL_ARRAY_BUFFER, mesh.GetEbo());
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(indices.size() * 4), indexBuffer.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    EXPECT_EQ(vertexBuffer, vertices);
    EXPECT_EQ(indexBuffer, indices);
    mesh.Release();
}

// A start returns while the file is read; the frames go on with the bar, whose light part
// grows; the model is in once, with its line, and the bar is gone.
TEST_F(ModelLoad, FramesGoOnWithTheBarUntilTheModelIsIn)
{
    const std::string file = dir.Write("big.obj", grid(bigSide));
    const Image before = frame();
    std::string printed = captureStdout([&] { EXPECT_TRUE(startSceneModelLoad(file)); });
    ASSERT_TRUE(sceneModelLoading());
    EXPECT_EQ(sceneModelLoadFile(), file);
    EXPECT_EQ(printed, "");
    const Image loading = frame();
    EXPECT_TRUE(near(loading.at(width - 1, 0), trough, 2)) << describe(loading.at(width - 1, 0));
    EXPECT_TRUE(near(loading.at(width - 1, 5), trough, 2)) << describe(loading.at(width - 1, 5));
    // Past a third of the way, the light part covers the bar's first quarter.
    double progress = sceneModelLoadProgress();
    int frames = 0, framesWithBar = 0;
    framesOutput.clear();
    {
        while (sceneModelLoading()) {
            const double now = sceneModelLoadProgress();
            EXPECT_GE(now, progress);
            progress = now;
            const Image shown = frame();
            if (now > 1.0 / 3.0 && sceneModelLoading()) {
                EXPECT_TRUE(near(shown.at(width / 4, 2), barColour, 2)) << describe(shown.at(width / 4, 2));
                ++framesWithBar;
            }
            if (++frames > 100000) break;
        }
    }
    EXPECT_GT(frames, 1);
    EXPECT_GT(framesWithBar, 0);
    EXPECT_EQ(framesOutput, "Model loaded: " + file + " (" + std::to_string(bigTriangles) + " triangles).\n");
    EXPECT_EQ(sceneModel().triangles, bigTriangles);
    const Image after = frame();
    EXPECT_TRUE(near(after.at(width - 1, 0), before.at(width - 1, 0), 0)) << describe(after.at(width - 1, 0));
    removeSceneModel();
}

// A second load while the first is read: the first ends unsaid and its done is never called;
// the second is shown. The user's Cancel says what it stopped and changes nothing.
TEST_F(ModelLoad, ASecondLoadCancelsTheFirst)
{
    const std::string big = dir.Write("big.obj", grid(bigSide));
    const std::string small = dir.Write("small.obj", triangle);
    int firstDone = 0;
    framesOutput.clear();
    std::string printed = captureStdout([&] {
        startSceneModelLoad(big, [&](bool) { ++firstDone; });
        EXPECT_TRUE(sceneModelLoading());
        startSceneModelLoad(small);
    });
    framesUntilLoaded();
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(printed + framesOutput, "Model loaded: " + small + " (1 triangle).\n");
    EXPECT_EQ(sceneModel().file, small);

    framesOutput.clear();
    printed = captureStdout([&] {
        startSceneModelLoad(big);
        EXPECT_TRUE(sceneModelLoading());
        cancelSceneModelLoadByUser();
    });
    for (int k = 0; k < 3; ++k) frame();
    EXPECT_EQ(printed + framesOutput, "Model not loaded: " + big + " (cancelled).\n");
    EXPECT_FALSE(sceneModelLoading());
    EXPECT_EQ(sceneModel().file, small);
    removeSceneModel();
}

// A setup naming a model that is not in yet: the old model stays while the new one is read,
// and the setup's scale, turn and place apply once it is in.
TEST_F(ModelLoad, ASetupsModelFieldsApplyOnceTheModelIsIn)
{
    const std::string small = dir.Write("small.obj", triangle);
    const std::string big = dir.Write("big.obj", grid(bigSide));
    captureStdout([&] { startSceneModelLoad(small); });
    framesUntilLoaded();
    ASSERT_EQ(sceneModel().file, small);
    SetupState s = currentSetupState();
    s.model.file = big;
    s.model.scale = 0.5;
    s.model.turnDegrees = 30.0;
    s.model.x = 1.25;
    captureStdout([&] { applySetupState(s); });
    ASSERT_TRUE(sceneModelLoading());
    EXPECT_EQ(sceneModel().file, small);
    EXPECT_EQ(sceneModel().scale, 1.0);
    framesUntilLoaded();
    EXPECT_EQ(sceneModel().file, big);
    EXPECT_EQ(sceneModel().scale, 0.5);
    EXPECT_EQ(sceneModel().turnDegrees, 30.0);
    EXPECT_EQ(sceneModel().x, 1.25);
    removeSceneModel();
}


// A setup taken while a model is read names that model: with the fields of the setup that
// loads it, or, for a model opened by itself, the place it will be shown in and no material
// (the file's own are not known yet); written so, and read back so.
TEST_F(ModelLoad, ASetupTakenDuringALoadNamesTheModelLoading)
{
    const std::string small = dir.Write("small.obj", triangle);
    const std::string big = dir.Write("big.obj", grid(bigSide));
    captureStdout([&] { startSceneModelLoad(small); });
    framesUntilLoaded();
    setSceneModelScale(2.0);

    captureStdout([&] { startSceneModelLoad(big); });
    ASSERT_TRUE(sceneModelLoading());
    const SetupState opened = currentSetupState();
    EXPECT_EQ(opened.model.file, big);
    EXPECT_EQ(opened.model.scale, 1.0);
    EXPECT_EQ(opened.model.materialGiven, 0u);
    EXPECT_TRUE(opened.model.materials.empty());
    const std::string text = setupToJson(opened);
    EXPECT_EQ(text.find("\"material\":"), std::string::npos) << text;
    const SetupParse read = parseSetupJson(text, "saved.json");
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_TRUE(read.warnings.empty());
    EXPECT_EQ(read.state.model.file, big);
    EXPECT_EQ(read.state.model.materialGiven, 0u);
    framesUntilLoaded();

    const std::string other = dir.Write("other.obj", grid(bigSide));
    SetupState s = currentSetupState();
    s.model.file = other;
    s.model.scale = 0.5;
    s.model.x = 1.25;
    captureStdout([&] { applySetupState(s); });
    ASSERT_TRUE(sceneModelLoading());
    const SetupState byASetup = currentSetupState();
    EXPECT_EQ(byASetup.model.file, other);
    EXPECT_EQ(byASetup.model.scale, 0.5);
    EXPECT_EQ(byASetup.model.x, 1.25);
    framesUntilLoaded();
    removeSceneModel();
}
