// The first pass over an OBJ file: what it holds, counted before anything is built.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/ObjStream.h"

// What the first pass over the file finds.
struct FileCounts {
    long long triangles = 0, positions = 0, normals = 0, texCoords = 0;
    bool streamable = true;  // every line one that streamObj reads as LoadObj does
    // The names usemtl lines give, up to one more than a model may have, and the lines
    // themselves (until there are more names than that).
    std::set<std::string> materialNames;
    MaterialSwitches materialSwitches;
    long long largeFace = 0;  // the corners of the first face over maxFaceCorners
    // Faces of 3 or more corners so far, and the number and corners of each one over 255:
    // unsplit, LoadObj keeps a face's corner count in a byte.
    long long faces = 0;
    std::vector<std::pair<long long, long long>> wideFaces;
};

// Counts one line; false for a face over maxFaceCorners corners.
bool countLine(const char* p, const char* e, FileCounts& counts);
