// streamObj: an OBJ file read through tinyobjloader's callbacks, each face going straight into
// the mesh, for files whose every line LoadObj would read the same way. No face list and no
// shapes are kept, which takes a large part of LoadObj's time and memory.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <tiny_obj_loader.h>

#include "model/CornerVertices.h"
#include "model/MaterialRuns.h"
#include "model/ObjLines.h"

// Whether streamObj reads this line (without its leading spaces) as LoadObj does, in all that
// makes the mesh: any line but a face, line or points line with a field LoadObj refuses (a
// zero, or no number) or one of more than 9 digits, and a usemtl line whose name follows the
// word without a space.
bool streamableLine(const char* p, const char* e);
// The corners of a face line ("f" and its corners, p at the "f"), counted as tinyobjloader
// counts them. Clears streamable when a corner has a field as streamableLine refuses.
long long faceCorners(const char* p, const char* e, bool& streamable);

struct StreamedObj {
    std::vector<float> positions, normals, texCoords;  // 3, 3 and 2 floats each
    CornerVertices vertices{0};
    std::vector<unsigned int> indices;  // three a triangle, into vertices.corners
    MaterialRuns materials;  // each face's material, by the name its usemtl line gives
    // False when a face refers to an element not read before it: then only LoadObj reads
    // the file as it should be read.
    bool ok = true;
};

// Reads the rest of file into obj, its arrays reserved for the counts given; check (if any)
// sees each block read and may end the reading early.
void streamObj(FILE* file, tinyobj::MaterialReader* materialReader, long long positions,
               long long normals, long long texCoords, long long triangles, StreamedObj& obj,
               objlines::FileBuffer::BlockCheck check = nullptr, void* checkUser = nullptr);
