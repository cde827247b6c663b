// The page's model worker (litscene_model_worker.js): reads a model off the page's thread.
// The program sends the OBJ file with the .mtl files beside it (ModelPack.h); the worker puts
// them into its own file system, reads them as the desktop does, tells its progress as it
// goes and answers with the model.
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "model/ModelPack.h"

namespace {

double lastReported = -1.0;

// A progress message: 'p' and the fraction; one each hundredth of the way.
void report(double fraction, void*)
{
    if (fraction < lastReported + 0.01 && fraction < 1.0) return;
    lastReported = fraction;
    const float f = float(fraction);
    char message[1 + sizeof f] = {'p'};
    std::memcpy(message + 1, &f, sizeof f);
    emscripten_worker_respond_provisionally(message, int(sizeof message));
}

// The folders of a full file name, made where missing.
void makeFolders(const std::string& path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0755);
}

bool writeFile(const PackedFile& file)
{
    makeFolders(file.path);
    FILE* out = std::fopen(file.path.c_str(), "wb");
    if (!out) return false;
    const bool written = std::fwrite(file.bytes.data(), 1, file.bytes.size(), out) == file.bytes.size();
    return std::fclose(out) == 0 && written;
}

}  // namespace

// The answer: 'r' and the packed model.
extern "C" EMSCRIPTEN_KEEPALIVE void litscene_read_model(char* data, int size)
{
    ModelRequest request;
    LoadedModel model;
    if (!unpackModelRequest(data, size_t(size), request)) {
        model.message = "Unable to read model: the page's model reader was sent no whole request.";
    } else {
        bool written = true;
        for (PackedFile& file : request.files) {
            written = written && writeFile(file);
            std::string().swap(file.bytes);  // the file system holds them now
        }
        if (!written) {
            model.message = "Unable to read model: the page's model reader could not keep its files.";
        } else {
            lastReported = -1.0;
            ModelReadControl control;
            control.report = report;
            model = readModel(request.path, request.fallbackMaterial, control);
        }
        for (const PackedFile& file : request.files) std::remove(file.path.c_str());
    }
    const std::string answer = "r" + packLoadedModel(model);
    emscripten_worker_respond(const_cast<char*>(answer.data()), int(answer.size()));
}
