// streamObj: an OBJ file read through tinyobjloader's callbacks, each face going straight into
// the mesh, for files whose every line LoadObj would read the same way. No face list and no
// shapes are kept, which takes a large part of LoadObj's time and memory.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <tiny_obj_loader.h>

#include "model/CornerVertices.h"
#include "model/MaterialRuns.h"
#include "model/ObjLines.h"

// Whether streamObj reads this line (without its leading spaces) as LoadObj does, in all that
// makes the mesh (a usemtl line through MaterialSwitches): any line but a face, line or points
// line with a field LoadObj refuses (a zero, or no number) or one of more than 9 digits.
bool streamableLine(const char* p, const char* e);
// The corners of a face line ("f" and its corners, p at the "f"), counted as tinyobjloader
// counts them. Clears streamable when a corner has a field as streamableLine refuses.
long long faceCorners(const char* p, const char* e, bool& streamable);

// The usemtl lines of a file as LoadObj reads them: the word after "usemtl", spaced from it or
// not ("" for none). The callback reader passes over a name glued to the word, so the stream
// takes its materials from here: each switch with the faces (of 3 or more corners) before it,
// the last of several before the same face.
struct MaterialSwitches {
    std::vector<std::string> names;  // by first use
    std::map<std::string, unsigned> ids;
    std::vector<std::pair<long long, unsigned>> at;  // faces before, name
    void Add(long long facesBefore, const std::string& name);
};

struct StreamedObj {
    std::vector<float> positions, normals, texCoords;  // 3, 3 and 2 floats each
    CornerVertices vertices{0};
    std::vector<unsigned int> indices;  // three a triangle, into vertices.corners
    MaterialRuns materials;  // each face's material, by the name its usemtl line gives
    const MaterialSwitches* switches = nullptr;
    size_t nextSwitch = 0;
    long long faces = 0;  // of 3 or more corners, read so far
    // False when a face refers to an element not read before it: then only LoadObj reads
    // the file as it should be read.
    bool ok = true;
};

// Reads the rest of file into obj, its arrays reserved for the counts given and its materials
// switched as switches says; check (if any) sees each block read and may end the reading early.
void streamObj(FILE* file, tinyobj::MaterialReader* materialReader, long long positions,
               long long normals, long long texCoords, long long triangles,
               const MaterialSwitches& switches, StreamedObj& obj,
               objlines::FileBuffer::BlockCheck check = nullptr, void* checkUser = nullptr);
