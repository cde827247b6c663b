// The scene's model loaded off the frame loop: a reading on its own thread, the upload in
// slices within the frames, the progress bar.
#include "scene/SceneModelLoad.h"

#include <GL/glew.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "data/DisplayName.h"
#include "geometry/GlGeomMesh.h"
#include "model/ObjModel.h"
#include "render/Console.h"
#include "render/VertexAttribs.h"
#include "scene/SceneModelShow.h"
#include "scene/SceneObjects.h"

namespace {

using Clock = std::chrono::steady_clock;

// How long a start waits for its reading before it lets the frames go on, and how long a
// frame spends at most on the upload, in slices of at most uploadSliceBytes.
constexpr auto startWait = std::chrono::milliseconds(10);
constexpr auto uploadBudget = std::chrono::milliseconds(8);
constexpr size_t uploadSliceBytes = size_t(2) << 20;
// The part of the bar that the reading fills; the upload fills the rest.
constexpr double readingShare = 0.9;

// One reading of a file: on its own thread in the background, else within the call.
struct Reading {
    std::string path;
    std::atomic<bool> cancel{false}, finished{false};
    std::atomic<float> progress{0.0f};
    LoadedModel model;
    std::thread thread;

    void Run()
    {
        model = readModel(path, noModelObject.material, ModelReadControl{&cancel, &progress});
        finished = true;
    }
};

bool inBackground = false;
std::unique_ptr<Reading> reading;
std::function<void(bool)> whenDone;
GlGeomMesh incoming;      // the mesh being uploaded, once the reading has finished
LoadedModel uploaded;     // the rest of what was read, for the show
bool uploading = false;
bool lastShown = false;   // how the last load ended
std::string loadFile;     // of the load under way, empty while none
double uploadProgress = 0.0;

void endReading()
{
    if (!reading) return;
    if (reading->thread.joinable()) reading->thread.join();
    reading.reset();
}

// The load is over: nothing under way any more, then done is told.
void finish(bool shown)
{
    std::function<void(bool)> done = std::move(whenDone);
    whenDone = nullptr;
    loadFile.clear();
    uploading = false;
    uploadProgress = 0.0;
    lastShown = shown;
    if (done) done(shown);
}

// A finished reading: a refusal is said and ends the load; a model's mesh starts its upload.
void takeReading()
{
    LoadedModel model = std::move(reading->model);
    endReading();
    printModelMessages(model);
    if (!model.ok) {
        refuseSceneModel(model);
        finish(false);
        return;
    }
    incoming.SetMesh(std::move(model.vertices), std::move(model.indices));
    model.vertices.clear();
    model.indices.clear();
    incoming.StartSlicedBuild(attribPosition, attribNormal, attribTexCoords);
    uploaded = std::move(model);
    uploading = true;
}

// Uploads slices until the budget is spent; shows the model once all is in.
void uploadSlices(Clock::time_point until)
{
    const size_t total = size_t(incoming.VertexCountTextured()) * GlGeomMesh::floatsPerVertex * sizeof(float) +
                         size_t(incoming.IndexCount()) * sizeof(unsigned int);
    size_t sent = size_t(uploadProgress * double(total));
    bool complete = false;
    do {
        complete = incoming.BuildSlice(uploadSliceBytes);
        sent += uploadSliceBytes;
    } while (!complete && Clock::now() < until);
    uploadProgress = total > 0 && !complete ? double(sent) / double(total) : 1.0;
    if (!complete) return;
    const std::string path = loadFile;
    showSceneModel(path, uploaded, incoming);
    uploaded = LoadedModel();
    finish(true);
}

void step(Clock::time_point until)
{
    if (reading && !uploading && reading->finished) takeReading();
    if (uploading) uploadSlices(until);
}

}  // namespace

void setSceneModelLoadsInBackground(bool on) { inBackground = on; }

bool startSceneModelLoad(const std::string& path, std::function<void(bool)> done)
{
    if (!loadFile.empty() && path == loadFile) {
        whenDone = std::move(done);
        return true;
    }
    cancelSceneModelLoad();
    loadFile = path;
    whenDone = std::move(done);
    reading.reset(new Reading);
    reading->path = path;
#ifdef __EMSCRIPTEN__
    const bool threads = false;
#else
    const bool threads = inBackground;
#endif
    if (!threads) {
        reading->Run();
        while (sceneModelLoading()) step(Clock::time_point::max());
        return lastShown;
    }
    const Clock::time_point start = Clock::now();
    Reading* r = reading.get();
    r->thread = std::thread([r] { r->Run(); });
    while (!r->finished && Clock::now() - start < startWait) std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (r->finished) step(start + startWait + uploadBudget);
    return sceneModelLoading() || lastShown;
}

void stepSceneModelLoad()
{
    if (sceneModelLoading()) step(Clock::now() + uploadBudget);
}

const std::string& sceneModelLoadFile() { return loadFile; }

double sceneModelLoadProgress()
{
    if (uploading) return readingShare + (1.0 - readingShare) * uploadProgress;
    return reading ? readingShare * double(reading->progress.load()) : 0.0;
}

void cancelSceneModelLoad()
{
    if (loadFile.empty()) return;
    if (reading) reading->cancel = true;
    endReading();
    if (uploading) {
        incoming.Release();
        incoming.SetMesh({}, {});
        uploaded = LoadedModel();
    }
    whenDone = nullptr;
    loadFile.clear();
    uploading = false;
    uploadProgress = 0.0;
}

void cancelSceneModelLoadByUser()
{
    if (loadFile.empty()) return;
    const std::string line = "Model not loaded: " + displayName(loadFile) + " (cancelled).";
    cancelSceneModelLoad();
    consolePrint("%s\n", line.c_str());
}

void drawSceneModelLoadBar(int width, int height)
{
    if (!sceneModelLoading() || width <= 0 || height <= 0) return;
    // Scissored clears: no program, no buffer, whatever the scene left bound.
    const int barHeight = height >= 300 ? 6 : 3;
    const int filled = int(double(width) * sceneModelLoadProgress() + 0.5);
    const GLfloat trough[4] = {0.12f, 0.12f, 0.14f, 1.0f};
    const GLfloat bar[4] = {0.55f, 0.75f, 1.0f, 1.0f};
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, width, barHeight);
    glClearBufferfv(GL_COLOR, 0, trough);
    if (filled > 0) {
        glScissor(0, 0, filled, barHeight);
        glClearBufferfv(GL_COLOR, 0, bar);
    }
    glScissor(box[0], box[1], box[2], box[3]);
    if (!scissor) glDisable(GL_SCISSOR_TEST);
}
