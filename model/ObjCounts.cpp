// countLine: a line of an OBJ file counted as tinyobjloader will read it.
#include "model/ObjCounts.h"

#include <cstring>

#include "model/ObjLines.h"
#include "model/LoadedModel.h"
#include "model/ObjStream.h"

using objlines::isSpace;
using objlines::skipSpace;

// Counts one line; false for a face over maxFaceCorners corners.
bool countLine(const char* p, const char* e, FileCounts& counts)
{
    p = skipSpace(p, e);
    if (e - p >= 2 && p[0] == 'f' && isSpace(p[1])) {
        // A face of n corners makes n - 2 triangles once split.
        const long long corners = faceCorners(p, e, counts.streamable);
        if (corners > maxFaceCorners) {
            counts.largeFace = corners;
            return false;
        }
        if (corners > 2) {
            counts.triangles += corners - 2;
            if (corners > 255) counts.wideFaces.emplace_back(counts.faces, corners);
            ++counts.faces;
        }
        return true;
    }
    if (e - p >= 6 && std::memcmp(p, "usemtl", 6) == 0) {
        // The name is the word after "usemtl", spaced from it or not, as LoadObj reads it.
        const char* name = skipSpace(p + 6, e);
        const char* end = name;
        while (end < e && !isSpace(*end)) ++end;
        if (counts.materialNames.size() <= size_t(maxModelMaterials)) {
            const std::string word(name, end);
            counts.materialNames.insert(word);
            counts.materialSwitches.Add(counts.faces, word);
        }
        return true;
    }
    long long* elements = nullptr;
    if (e - p >= 2 && p[0] == 'v' && isSpace(p[1])) elements = &counts.positions;
    else if (e - p >= 3 && p[0] == 'v' && p[1] == 'n' && isSpace(p[2])) elements = &counts.normals;
    else if (e - p >= 3 && p[0] == 'v' && p[1] == 't' && isSpace(p[2])) elements = &counts.texCoords;
    if (elements) {
        ++*elements;
    } else if (counts.streamable) {
        counts.streamable = streamableLine(p, e);
    }
    return true;
}
