// streamObj: tinyobjloader's LoadObjWithCallback, each face split by splitFace.
#include "model/ObjStream.h"

#include <algorithm>
#include <cstring>
#include <istream>

#include "model/FaceSplit.h"
#include "model/ObjLines.h"

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A non-zero whole number without a leading zero or sign but "-": "7", "-12".
const char* skipIndex(const char* p, const char* e)
{
    if (p < e && *p == '-') ++p;
    if (p == e || *p < '1' || *p > '9') return nullptr;
    while (p < e && isDigit(*p)) ++p;
    return p;
}

// One corner "v", "v/t", "v//n" or "v/t/n": its end, or nullptr.
const char* skipCorner(const char* p, const char* e)
{
    p = skipIndex(p, e);
    if (!p || p == e || *p != '/') return p;
    ++p;
    if (p < e && *p == '/') return skipIndex(p + 1, e);
    p = skipIndex(p, e);
    if (!p || p == e || *p != '/') return p;
    return skipIndex(p + 1, e);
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
void useMaterial(void* user, const char* name, int) { of(user).materials.Use(name); }

void addFace(void* user, tinyobj::index_t* corners, int count)
{
    StreamedObj& obj = of(user);
    if (!obj.ok) return;
    for (int k = 0; k < count; ++k) {
        tinyobj::index_t& c = corners[k];
        if (!resolve(c.vertex_index, obj.positions.size() / 3, false) ||
            !resolve(c.normal_index, obj.normals.size() / 3, true) ||
            !resolve(c.texcoord_index, obj.texCoords.size() / 2, true)) {
            obj.ok = false;
            return;
        }
    }
    if (count < 3) {
        obj.ok = false;
        return;
    }
    obj.materials.Face(obj.indices.size());
    splitFace(obj.positions.data(), corners, size_t(count), [&](size_t a, size_t b, size_t c) {
        for (size_t k : {a, b, c}) obj.indices.push_back(obj.vertices.VertexOf(corners[k]));
    });
}

} // namespace

long long faceCorners(const char* p, const char* e, bool& streamable)
{
    long long corners = 0;
    for (p += 1; p < e;) {
        while (p < e && isSpace(*p)) ++p;
        if (p == e) break;
        ++corners;
        const char* q = streamable ? skipCorner(p, e) : nullptr;
        if (q && (q == e || isSpace(*q))) {
            p = q;
            continue;
        }
        streamable = false;
        while (p < e && !isSpace(*p)) ++p;
    }
    if (corners < 3) streamable = false;
    return corners;
}

bool streamableLine(const char* p, const char* e)
{
    if (p == e || *p == '#') return true;
    if (isSpace(e[-1])) return false;
    const char* w = p;
    while (p < e && !isSpace(*p)) ++p;
    const size_t n = size_t(p - w);
    if (p == e) return false;  // a word alone
    const auto is = [&](const char* word) { return n == std::strlen(word) && std::memcmp(w, word, n) == 0; };
    if (is("v") || is("vn") || is("vt")) return true;
    if (is("f")) {
        bool streamable = true;
        faceCorners(w, e, streamable);
        return streamable;
    }
    // Names of groups and objects, smoothing groups and material files read alike; LoadObj
    // takes the first word of a usemtl line, the callback reader the rest of the line.
    if (is("mtllib") || is("g") || is("o") || is("s")) return true;
    if (is("usemtl")) {
        while (p < e && isSpace(*p)) ++p;
        while (p < e && !isSpace(*p)) ++p;
        return p == e;
    }
    return false;
}

void streamObj(FILE* file, tinyobj::MaterialReader* materialReader, long long positions,
               long long normals, long long texCoords, long long triangles, StreamedObj& obj,
               objlines::FileBuffer::BlockCheck check, void* checkUser)
{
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
    callbacks.usemtl_cb = useMaterial;
    objlines::FileBuffer buffer(file, check, checkUser);
    std::istream stream(&buffer);
    std::string warn, err;
    // The materials themselves are taken by name from the material reader afterwards.
    if (!tinyobj::LoadObjWithCallback(stream, callbacks, &obj, materialReader, &warn, &err)) obj.ok = false;
}
