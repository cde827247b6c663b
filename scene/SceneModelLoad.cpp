// The scene's model loaded off the frame loop: a reading on its own thread, the upload in
// slices within the frames, the progress bar.
#include "scene/SceneModelLoad.h"

#include <GL/glew.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#ifndef __EMSCRIPTEN__
#include <thread>
#include <vector>
#endif

#include "data/DisplayName.h"
#include "geometry/GlGeomMesh.h"
#include "model/ObjModel.h"
#include "render/ChangeCount.h"
#include "render/Console.h"
#include "render/VertexAttribs.h"
#include "scene/ModelParts.h"
#include "scene/SceneModelShow.h"
#include "resets/ResetRegistry.h"
#include "scene/SceneObjects.h"

#ifdef __EMSCRIPTEN__
#include <dirent.h>
#include <emscripten.h>
#include <sys/stat.h>

#include "model/GltfModel.h"
#include "model/ModelPack.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

// How long a start waits for its reading before it lets the frames go on, and how long a
// frame spends at most on the upload, in slices of at most uploadSliceBytes.
constexpr auto startWait = std::chrono::milliseconds(10);
constexpr auto uploadBudget = std::chrono::milliseconds(6);
constexpr size_t uploadSliceBytes = size_t(1) << 20;
// The part of the bar that the reading fills; the upload fills the rest.
constexpr double readingShare = 0.9;

// One reading of a file: on its own thread in the background (in the browser, by the page's
// model worker), else within the call.
struct Reading {
    std::string path;
    std::atomic<bool> cancel{false}, finished{false};
    std::atomic<float> progress{0.0f};
    LoadedModel model;
    // The parts' pictures, decoded by the reading too where it knows the largest texture
    // (maxTextureSize, asked of GL when the load starts); the model's messages are then
    // printed before theirs, as when the pictures are read at the show.
    int maxTextureSize = 0;
    std::vector<TexturePicture> pictures;
    bool messagesPrinted = false;
#ifdef __EMSCRIPTEN__
    int worker = -1;
#else
    std::thread thread;
#endif

    void Run()
    {
        model = readModel(path, noModelObject.material, ModelReadControl{&cancel, &progress});
        if (model.ok && maxTextureSize > 0 && !cancel) {
            printModelMessages(model);
            messagesPrinted = true;
            pictures = decodeModelPartPictures(model.parts, path, maxTextureSize);
        }
        finished = true;
    }
};

bool inBackground = false;
std::unique_ptr<Reading> reading;
std::function<void(bool)> whenDone;
GlGeomMesh incoming;      // the mesh being uploaded, once the reading has finished
LoadedModel uploaded;     // the rest of what was read, for the show
std::vector<TexturePicture> uploadedPictures;  // its parts' pictures, when the reading decoded them
bool uploading = false;
bool lastShown = false;   // how the last load ended
std::string loadFile;     // of the load under way, empty while none
double uploadProgress = 0.0;

#ifdef __EMSCRIPTEN__
// The browser's reading in the background: the page's model worker, one for each reading (its
// memory goes with it), sent the OBJ file and the .mtl files beside it. A file up to
// inlineBytes is read within the call, faster than a worker starts.
constexpr long long inlineBytes = 2LL << 20;

// What the worker says: 'p' and a fraction, or 'r' and the model.
void onWorkerMessage(char* data, int size, void* serial);
unsigned long readingSerial = 0;

bool readWhole(const std::string& path, std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    struct stat info;
    bool ok = fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= maxModelFileBytes;
    if (ok) {
        bytes.resize(size_t(info.st_size));
        ok = std::fread(&bytes[0], 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return ok;
}

bool endsWith(const std::string& name, const char* ending)
{
    const size_t n = std::strlen(ending);
    if (name.size() < n) return false;
    std::string end = name.substr(name.size() - n);
    for (char& c : end) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return end == ending;
}

bool isPictureName(const std::string& name)
{
    for (const char* ending : {".png", ".jpg", ".jpeg", ".bmp"})
        if (endsWith(name, ending)) return true;
    return false;
}

// The worker's request, or false when the file is one the reading within the call refuses at
// once (missing, special) or reads faster (a small OBJ file). Every glTF file goes to the
// worker: the page's own program carries no glTF reader.
bool startWorker(Reading& r)
{
    struct stat info;
    const bool gltf = isGltfFile(r.path);
    if (stat(r.path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (!gltf && info.st_size <= inlineBytes))
        return false;
    ModelRequest request;
    request.path = r.path;
    request.fallbackMaterial = noModelObject.material;
    request.files.push_back({r.path, {}});
    if (!readWhole(r.path, request.files.back().bytes)) return false;
    const size_t slash = r.path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : r.path.substr(0, slash);
    // The page puts each drop into a folder of its own: its .mtl files are the OBJ model's, its
    // other files a glTF model's buffers (pictures are read by the program once it is in).
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            PackedFile file{folder + "/" + entry->d_name, {}};
            const bool wanted = gltf ? file.path != r.path && !isPictureName(file.path) : endsWith(file.path, ".mtl");
            if (wanted && readWhole(file.path, file.bytes)) request.files.push_back(std::move(file));
        }
        closedir(dir);
    }
    std::string bytes = packModelRequest(request);
    request.files.clear();
    r.worker = emscripten_create_worker("litscene_model_worker.js");
    // A worker that cannot start says so; the reading then ends with its message.
    EM_ASM({
        Browser.workers[$0].worker.onerror = () => { Module.litsceneModelWorkerFailed = $1; };
    }, r.worker, int(++readingSerial));
    emscripten_call_worker(r.worker, "litscene_read_model", &bytes[0], int(bytes.size()), onWorkerMessage,
                           reinterpret_cast<void*>(readingSerial));
    return true;
}

void onWorkerMessage(char* data, int size, void* serial)
{
    if (!reading || reading->worker < 0 || reinterpret_cast<unsigned long>(serial) != readingSerial || size < 1)
        return;
    if (data[0] == 'p' && size == 1 + int(sizeof(float))) {
        float f;
        std::memcpy(&f, data + 1, sizeof f);
        reading->progress = f;
    } else if (data[0] == 'r') {
        if (!unpackLoadedModel(data + 1, size_t(size - 1), reading->model)) {
            reading->model = LoadedModel();
            reading->model.message = "Unable to read model " + displayName(reading->path) +
                                     ": the page's model reader gave no whole answer.";
        }
        reading->finished = true;
    }
}

// A worker that could not start ends its reading with a message.
void checkWorker()
{
    if (!reading || reading->worker < 0 || reading->finished) return;
    if (EM_ASM_INT({ return Module.litsceneModelWorkerFailed || 0; }) != int(readingSerial)) return;
    reading->model = LoadedModel();
    reading->model.message = "Unable to read model " + displayName(reading->path) +
                             ": the page's model reader (litscene_model_worker.js) did not start.";
    reading->finished = true;
}
#endif

void endReading()
{
    if (!reading) return;
#ifdef __EMSCRIPTEN__
    if (reading->worker >= 0) emscripten_destroy_worker(reading->worker);
#else
    if (reading->thread.joinable()) reading->thread.join();
#endif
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
    uploadedPictures = std::move(reading->pictures);
    const bool printed = reading->messagesPrinted;
    endReading();
    if (!printed) printModelMessages(model);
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
    showSceneModel(path, uploaded, incoming, &uploadedPictures);
    uploaded = LoadedModel();
    uploadedPictures.clear();
    finish(true);
}

void step(Clock::time_point until)
{
#ifdef __EMSCRIPTEN__
    checkWorker();
#endif
    if (reading && !uploading && reading->finished) takeReading();
    if (uploading) uploadSlices(until);
}

}  // namespace

void setSceneModelLoadsInBackground(bool on) { inBackground = on; }

bool startSceneModelLoad(const std::string& path, std::function<void(bool)> done)
{
    noteSceneChange();
    if (!loadFile.empty() && path == loadFile) {
        whenDone = std::move(done);
        return true;
    }
    cancelSceneModelLoad();
    loadFile = path;
    whenDone = std::move(done);
    reading.reset(new Reading);
    reading->path = path;
#ifndef __EMSCRIPTEN__
    // The page's worker has no picture reader: there the pictures are read at the show.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &reading->maxTextureSize);
#endif
#ifdef __EMSCRIPTEN__
    if (inBackground && startWorker(*reading)) return true;
    const bool threads = false;
#else
    const bool threads = inBackground;
#endif
    if (!threads) {
        reading->Run();
        while (sceneModelLoading()) step(Clock::time_point::max());
        return lastShown;
    }
#ifndef __EMSCRIPTEN__
    const Clock::time_point start = Clock::now();
    Reading* r = reading.get();
    r->thread = std::thread([r] { r->Run(); });
    while (!r->finished && Clock::now() - start < startWait) std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (r->finished) step(start + startWait + uploadBudget);
#endif
    return sceneModelLoading() || lastShown;
}

void stepSceneModelLoad()
{
    if (!sceneModelLoading()) return;
    // Each frame of a load draws its bar (and takes a slice, or the model) anew.
    noteSceneChange();
    step(Clock::now() + uploadBudget);
}

const std::string& sceneModelLoadFile() { return loadFile; }

double sceneModelLoadProgress()
{
    if (uploading) return readingShare + (1.0 - readingShare) * uploadProgress;
    return reading ? readingShare * double(reading->progress.load()) : 0.0;
}

void cancelSceneModelLoad()
{
    noteSceneChange();
    if (loadFile.empty()) return;
    if (reading) reading->cancel = true;
    endReading();
    if (uploading) {
        incoming.Release();
        incoming.SetMesh({}, {});
        uploaded = LoadedModel();
        uploadedPictures.clear();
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

// A reading under way ends (a thread is told to stop and waited for), the upload's mesh is
// forgotten without a GL call, and loads go back to within the call.
void resetSceneModelLoadState()
{
    if (reading) reading->cancel = true;
    endReading();
    incoming.SetMesh({}, {});
    incoming.Forget();
    uploaded = LoadedModel();
    uploadedPictures.clear();
    whenDone = nullptr;
    uploading = lastShown = inBackground = false;
    loadFile.clear();
    uploadProgress = 0.0;
}

namespace {
const ResetRegistration registration("scene/SceneModelLoad", resetSceneModelLoadState);
}
