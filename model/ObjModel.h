// loadModel: a Wavefront OBJ file as one mesh, its material and its place in the room.
#pragma once

#include <atomic>
#include <string>

#include "model/LoadedModel.h"

// What a reading off the frame loop is told and tells, all optional: it ends as soon as
// cancel is set (it looks between blocks of 64 KB of the file and slices of the mesh), and
// puts how far it has come, from 0 to 1, into progress and tells report(fraction, user).
struct ModelReadControl {
    const std::atomic<bool>* cancel = nullptr;
    std::atomic<float>* progress = nullptr;
    void (*report)(double fraction, void* user) = nullptr;
    void* reportUser = nullptr;
    // For comparisons (tests, benchmarks, fuzzers): an OBJ file read with LoadObj, as only a
    // file the stream cannot take is otherwise.
    bool withLoadObj = false;
};

// Reads path: a glTF file (as isGltfFile tells) with readGltfModel (GltfModel.h), any other as
// an OBJ file. Special files (FIFOs, devices, folders) are refused as missing ones are; a file
// tinyobjloader cannot parse is named with the line where it stopped; a face that refers to a
// vertex, normal or texture coordinate the file lacks, a model without faces and one over
// maxModelTriangles are refused with their message, and so are a face of more than
// maxFaceCorners corners (by its line) and a file with a zero byte, which is no text file (as
// soon as the block that holds it is read). Outside text is never a printf format.
LoadedModel loadModel(const std::string& path, const phMaterialData& fallbackMaterial = {});
// The same reading, printing nothing (the message and warnings are in the record), under
// control.
LoadedModel readModel(const std::string& path, const phMaterialData& fallbackMaterial,
                      const ModelReadControl& control);
// What loadModel prints of a reading: the message of a refused model, then each warning, one
// line each on standard error.
void printModelMessages(const LoadedModel& model);
