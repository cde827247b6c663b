// streamObj: tinyobjloader's LoadObjWithCallback, each face split by splitFace.
#include "model/ObjStream.h"

#include <algorithm>
#include <cstring>
#include <istream>

#include "model/FaceSplit.h"
#include "model/ObjLines.h"

namespace {

using objlines::isSpace;
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// One field of a corner, read as tinyobjloader reads it: atoi from p, and the field ends at
// the next '/', space, tab or CR. Gives the field's end; clears ok for a value of 0 (no
// digits, or only zeros: LoadObj's error) or of more than 9 digits (more than the stream takes).
const char* readField(const char* p, const char* e, bool& ok)
{
    const char* q = p;
    while (q < e && (*q == ' ' || (*q >= '\t' && *q <= '\r'))) ++q;  // atoi's spaces
    if (q < e && (*q == '-' || *q == '+')) ++q;
    while (q < e && *q == '0') ++q;
    const char* digits = q;
    while (q < e && isDigit(*q)) ++q;
    if (q == digits || q - digits > 9) ok = false;
    while (p < e && *p != '/' && !isSpace(*p) && *p != '\r') ++p;
    return p;
}

// One corner "v", "v/t", "v//n" or "v/t/n" walked as tinyobjloader walks it (the same for
// LoadObj and the callback reader): its end; clears ok as readField does.
const char* walkCorner(const char* p, const char* e, bool& ok)
{
    p = readField(p, e, ok);
    if (p == e || *p != '/') return p;
    ++p;
    if (p < e && *p == '/') return readField(p + 1, e, ok);
    p = readField(p, e, ok);
    if (p == e || *p != '/') return p;
    return readField(p + 1, e, ok);
}

// The corners of the rest of a face, line or points line, counted as tinyobjloader reads
// them; clears ok as readField does.
long long walkCorners(const char* p, const char* e, bool& ok)
{
    long long corners = 0;
    while (p < e && isSpace(*p)) ++p;
    for (; p < e; ++corners) {
        p = walkCorner(p, e, ok);
        while (p < e && (isSpace(*p) || *p == '\r')) ++p;
    }
    return corners;
}

// An index as the file writes it (1 the first, -1 the last read) made 0-based; false when it
// names nothing read so far. A missing normal or texture coordinate (0) becomes -1.
bool resolve(int& index, size_t count, bool optional)
{
    if (index == 0) {
        index = -1;
        return optional;
    }
    const long long at = index > 0 ? (long long)index - 1 : (long long)count + index;
    if (at < 0 || at >= (long long)count) return false;
    index = int(at);
    return true;
}

StreamedObj& of(void* user) { return *static_cast<StreamedObj*>(user); }

void addPosition(void* user, float x, float y, float z, float)
{
    of(user).positions.insert(of(user).positions.end(), {x, y, z});
}
void addNormal(void* user, float x, float y, float z)
{
    of(user).normals.insert(of(user).normals.end(), {x, y, z});
}
void addTexCoord(void* user, float x, float y, float)
{
    of(user).texCoords.insert(of(user).texCoords.end(), {x, y});
}

void addFace(void* user, tinyobj::index_t* corners, int count)
{
    StreamedObj& obj = of(user);
    // LoadObj drops a face of fewer than 3 corners without looking at them.
    if (!obj.ok || count < 3) return;
    const MaterialSwitches& switches = *obj.switches;
    if (obj.nextSwitch < switches.at.size() && switches.at[obj.nextSwitch].first == obj.faces)
        obj.materials.Use(switches.names[switches.at[obj.nextSwitch++].second]);
    ++obj.faces;
    for (int k = 0; k < count; ++k) {
        tinyobj::index_t& c = corners[k];
        if (!resolve(c.vertex_index, obj.positions.size() / 3, false) ||
            !resolve(c.normal_index, obj.normals.size() / 3, true) ||
            !resolve(c.texcoord_index, obj.texCoords.size() / 2, true)) {
            obj.ok = false;
            return;
        }
    }
    obj.materials.Face(obj.indices.size());
    splitFace(obj.positions.data(), corners, size_t(count), [&](size_t a, size_t b, size_t c) {
        for (size_t k : {a, b, c}) obj.indices.push_back(obj.vertices.VertexOf(corners[k]));
    });
}

} // namespace

long long faceCorners(const char* p, const char* e, bool& streamable)
{
    return walkCorners(p + 1, e, streamable);
}

bool streamableLine(const char* p, const char* e)
{
    if (p == e || *p == '#') return true;
    const char* w = p;
    while (p < e && !isSpace(*p)) ++p;
    const size_t n = size_t(p - w);
    const auto is = [&](const char* word) { return n == std::strlen(word) && std::memcmp(w, word, n) == 0; };
    if (p == e) return true;  // a word alone: no line either reader takes (usemtl: MaterialSwitches)
    if (is("f")) {
        bool streamable = true;
        faceCorners(w, e, streamable);
        return streamable;
    }
    // Lines and points are not drawn, but LoadObj refuses the file for a zero in one.
    if (is("l") || is("p")) {
        bool streamable = true;
        walkCorners(p, e, streamable);
        return streamable;
    }
    // LoadObj may refuse a skin weight ("vw") with a negative joint; no mesh of this program
    // has joints, so the stream ignores such lines as it does names, groups, smoothing, tags,
    // material files, "vp" and unknown lines.
    return true;
}

void MaterialSwitches::Add(long long facesBefore, const std::string& name)
{
    const auto id = ids.emplace(name, unsigned(names.size()));
    if (id.second) names.push_back(name);
    if (!at.empty() && at.back().first == facesBefore) at.back().second = id.first->second;
    else at.emplace_back(facesBefore, id.first->second);
}

void streamObj(FILE* file, tinyobj::MaterialReader* materialReader, long long positions,
               long long normals, long long texCoords, long long triangles,
               const MaterialSwitches& switches, StreamedObj& obj,
               objlines::FileBuffer::BlockCheck check, void* checkUser)
{
    obj.switches = &switches;
    obj.positions.reserve(size_t(positions) * 3);
    obj.normals.reserve(size_t(normals) * 3);
    obj.texCoords.reserve(size_t(texCoords) * 2);
    obj.indices.reserve(size_t(triangles) * 3);
    // As many vertices as positions at first, but never more than the triangles' corners.
    obj.vertices = CornerVertices(size_t(std::min(positions, 3 * triangles)));
    tinyobj::callback_t callbacks;
    callbacks.vertex_cb = addPosition;
    callbacks.normal_cb = addNormal;
    callbacks.texcoord_cb = addTexCoord;
    callbacks.index_cb = addFace;
    objlines::FileBuffer buffer(file, check, checkUser);
    std::istream stream(&buffer);
    std::string warn, err;
    // The materials themselves are taken by name from the material reader afterwards; which
    // faces use which, from switches.
    if (!tinyobj::LoadObjWithCallback(stream, callbacks, &obj, materialReader, &warn, &err)) obj.ok = false;
}
