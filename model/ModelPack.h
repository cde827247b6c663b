// Packing a model's reading into bytes and back: the request (the files a reading needs, and
// its fallback material) and what the reading gives (a LoadedModel), for a reader that runs
// elsewhere (the page's model worker) and hands its result over as one message.
#pragma once

#include <string>
#include <vector>

#include "model/ObjModel.h"

// A file of the request: its full name and its bytes.
struct PackedFile {
    std::string path;
    std::string bytes;
};

struct ModelRequest {
    std::string path;  // the OBJ file, one of files
    phMaterialData fallbackMaterial;
    std::vector<PackedFile> files;
};

std::string packModelRequest(const ModelRequest& request);
// False for bytes that are no whole request.
bool unpackModelRequest(const char* bytes, size_t size, ModelRequest& request);

std::string packLoadedModel(const LoadedModel& model);
// False for bytes that are no whole model.
bool unpackLoadedModel(const char* bytes, size_t size, LoadedModel& model);
