// loadModel: reading an OBJ file with tinyobjloader and building one indexed mesh from it.
#include "model/ObjModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <map>
#include <set>
#include <memory>
#include <streambuf>

#include <tiny_obj_loader.h>

#include "data/DisplayName.h"
#include "data/PrintableText.h"
#include "data/RegularFile.h"
#include "diagnostics/DiagnosticSink.h"
#include "model/MaterialRuns.h"
#include "model/GltfModel.h"
#include "model/FaceSplit.h"
#include "model/ObjLines.h"
#include "model/ObjStream.h"

namespace {

// A read-only stream over bytes in memory, for tinyobjloader's istream interface (no copy).
class MemoryBuffer : public std::streambuf {
public:
    MemoryBuffer(const std::string& text)
    {
        char* begin = const_cast<char*>(text.data());
        setg(begin, begin, begin + text.size());
    }
};

struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};

// Reads a whole regular file of at most maxModelFileBytes into text (a .mtl file); else a message.
bool readWholeFile(const std::string& path, std::string& text, std::string& message)
{
    int64_t size = 0;
    std::unique_ptr<FILE, FileCloser> file(openRegularFile(path.c_str(), &size));
    if (!file) {
        message = "Unable to open file: " + displayName(path);
        return false;
    }
    if (size > maxModelFileBytes) {
        message = "Unable to read model " + displayName(path) + ": the file is larger than " +
                  std::to_string(maxModelFileBytes >> 20) + " MB.";
        return false;
    }
    text.resize(size_t(size));
    if (size > 0 && fread(&text[0], 1, size_t(size), file.get()) != size_t(size)) {
        message = "Unable to read model " + displayName(path) + ": the file could not be read to its end.";
        return false;
    }
    return true;
}

bool isSpace(char c) { return c == ' ' || c == '\t'; }

// The line without its leading spaces and tabs, as tinyobjloader reads its first word.
const char* skipSpace(const char* p, const char* e)
{
    while (p < e && isSpace(*p)) ++p;
    return p;
}

// The first face line that refers to a position, texture coordinate or normal the file does
// not have (tinyobjloader lets such indices through), or 0; the file is read from where it is.
// Negative indices count back from the last element read before the line, positive ones from
// the start of the file.
size_t firstLineWithBadIndex(FILE* file, long long positions, long long texCoords, long long normals)
{
    long long seen[3] = {0, 0, 0};
    const long long total[3] = {positions, texCoords, normals};
    size_t bad = 0;
    objlines::forEachLineOfFile(file, [&](const char* p, const char* e, size_t number) {
        p = skipSpace(p, e);
        if (e - p >= 2 && p[0] == 'v' && isSpace(p[1])) ++seen[0];
        else if (e - p >= 3 && p[0] == 'v' && p[1] == 't' && isSpace(p[2])) ++seen[1];
        else if (e - p >= 3 && p[0] == 'v' && p[1] == 'n' && isSpace(p[2])) ++seen[2];
        if (e - p < 2 || p[0] != 'f' || !isSpace(p[1])) return true;
        const std::string line(p + 2, e);
        const char* q = line.c_str();
        while (*q) {
            q += strspn(q, " \t");
            for (int kind = 0; kind < 3 && *q && !isSpace(*q); ++kind) {
                if (*q != '/') {
                    const long long index = std::strtoll(q, nullptr, 10);
                    const long long at = index > 0 ? index - 1 : seen[kind] + index;
                    if (at < 0 || at >= total[kind]) {
                        bad = number;
                        return false;
                    }
                }
                q += strcspn(q, "/ \t");
                if (*q == '/') ++q;
            }
        }
        return true;
    });
    return bad;
}

// The line number in one of tinyobjloader's messages ("... line 7.)"), or 0.
size_t lineOf(const std::string& message)
{
    const size_t at = message.rfind("line ");
    return at == std::string::npos ? 0 : size_t(std::strtoull(message.c_str() + at + 5, nullptr, 10));
}

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Which of the fields the demo takes each material of a .mtl text sets, by material name.
enum MtlField { mtlKa = 1, mtlKd = 2, mtlKs = 4, mtlKe = 8, mtlNs = 16 };
std::map<std::string, int> mtlFieldsSet(const std::string& text)
{
    std::map<std::string, int> fields;
    int* current = nullptr;
    objlines::forEachLine(text.data(), text.data() + text.size(), [&](const char* p, const char* e, size_t) {
        p = skipSpace(p, e);
        std::string key;
        while (p < e && !isSpace(*p)) key += *p++;
        if (key == "newmtl") {
            while (p < e && isSpace(*p)) ++p;
            std::string name(p, e);
            while (!name.empty() && isSpace(name.back())) name.pop_back();
            current = &fields[name];
        } else if (current) {
            static const std::pair<const char*, int> keys[] = {
                {"Ka", mtlKa}, {"Kd", mtlKd}, {"Ks", mtlKs}, {"Ke", mtlKe}, {"Ns", mtlNs}};
            for (const auto& k : keys)
                if (key == k.first) *current |= k.second;
        }
        return true;
    });
    return fields;
}

// tinyobjloader's reader of .mtl files, opening them as every reader of the demo does (no
// special files, a size limit), keeping each material by name with the fields it sets.
// LoadObj numbers materials and gives every name no file defines the same number (-1); each
// name the OBJ file uses (usedNames) is therefore given a number of its own, so that its
// faces keep their material's name.
class MtlReader : public tinyobj::MaterialReader {
public:
    MtlReader(std::string folder, std::vector<std::string>& warnings, const std::set<std::string>& usedNames)
        : folder(std::move(folder)), warnings(warnings), usedNames(usedNames)
    {
    }
    bool operator()(const std::string& name, std::vector<tinyobj::material_t>* materials,
                    std::map<std::string, int>* materialMap, std::string* warn,
                    std::string* err) override
    {
        const std::string path = name.empty() || name[0] == '/' ? name : folder + name;
        std::string text, message;
        const bool read = readWholeFile(path, text, message);
        if (read) {
            for (const auto& f : mtlFieldsSet(text)) fieldsSet[f.first] |= f.second;
            MemoryBuffer buffer(text);
            std::istream stream(&buffer);
            std::vector<tinyobj::material_t> fileMaterials;
            std::map<std::string, int> fileMap;
            tinyobj::LoadMtl(&fileMap, &fileMaterials, &stream, warn, err);
            for (const tinyobj::material_t& m : fileMaterials)
                if (knownByName.emplace(m.name, int(known.size())).second) known.push_back(m);
            for (const tinyobj::material_t& m : fileMaterials) numbered(m, *materials, *materialMap);
        } else {
            // Each missing file is named once, however many mtllib lines name it.
            if (missing.insert(path).second)
                warnings.push_back("Material file not read, the model keeps its start material: " + message);
            anyFileMissing = true;
        }
        if (!namesNumbered) {
            for (const std::string& used : usedNames) {
                tinyobj::material_t m;
                m.name = used;
                numbered(m, *materials, *materialMap);
            }
            namesNumbered = true;
        }
        return read;
    }

    // The materials the files define (the first of a name), by name, and which of the fields
    // the demo takes each sets.
    const tinyobj::material_t* Known(const std::string& name) const
    {
        const auto it = knownByName.find(name);
        return it == knownByName.end() ? nullptr : &known[size_t(it->second)];
    }
    std::map<std::string, int> fieldsSet;
    bool anyFileMissing = false;

private:
    std::vector<tinyobj::material_t> known;
    std::map<std::string, int> knownByName;
    static void numbered(const tinyobj::material_t& m, std::vector<tinyobj::material_t>& materials,
                         std::map<std::string, int>& materialMap)
    {
        if (materialMap.emplace(m.name, int(materials.size())).second) materials.push_back(m);
    }
    std::string folder;
    std::vector<std::string>& warnings;
    const std::set<std::string>& usedNames;
    bool namesNumbered = false;
    std::set<std::string> missing;
};

// A material name as messages quote it, its control characters escaped.
std::string quotedName(const std::string& name) { return "\"" + printableText(name) + "\""; }

Vec3 colourOf(const float c[3]) { return Vec3(c[0], c[1], c[2]); }

LoadedModel refused(LoadedModel model, std::string message)
{
    model.ok = false;
    model.message = std::move(message);
    model.vertices.clear();
    model.indices.clear();
    return model;
}

// A reading under its control: whether it was told to stop, and its progress. The pass that
// counts is the first 30 % of the way, the parse the next 60 %, the mesh the rest.
struct ReadWatch {
    const ModelReadControl& control;
    long long fileBytes = 0;
    bool Cancelled() const { return control.cancel && control.cancel->load(std::memory_order_relaxed); }
    void Progress(double fraction) const
    {
        if (control.progress) control.progress->store(float(fraction), std::memory_order_relaxed);
        if (control.report) control.report(fraction, control.reportUser);
    }
    // After each block of a pass over the file that goes from `from` to `to` of the way.
    bool Block(long long total, double from, double to) const
    {
        Progress(from + (to - from) * (fileBytes > 0 ? double(total) / double(fileBytes) : 1.0));
        return !Cancelled();
    }
};
constexpr double countedAt = 0.3, parsedAt = 0.9;

// The parse's block check for objlines::FileBuffer.
bool parseBlock(void* watch, const char*, size_t, long long total)
{
    return static_cast<const ReadWatch*>(watch)->Block(total, countedAt, parsedAt);
}

// A stretch of the mesh's building is this many elements between two looks at cancel.
constexpr size_t buildSlice = size_t(1) << 16;

} // namespace

Mat4 modelPlacement(const Vec3& boundsMin, const Vec3& boundsMax)
{
    const double extent = std::fmax(boundsMax.x - boundsMin.x,
                                    std::fmax(boundsMax.y - boundsMin.y, boundsMax.z - boundsMin.z));
    const double scale = extent > 0.0 ? modelBoxSize / extent : 1.0;
    Mat4 m;
    m.SetIdentity();
    m.Translate(-scale * 0.5 * (boundsMin.x + boundsMax.x), -scale * boundsMin.y,
                -scale * 0.5 * (boundsMin.z + boundsMax.z));
    m.Scale(scale);
    return m;
}

namespace {

// What the first pass over the file finds.
struct FileCounts {
    long long triangles = 0, positions = 0, normals = 0, texCoords = 0;
    bool streamable = true;  // every line one that streamObj reads as LoadObj does
    // The names usemtl lines give, up to one more than a model may have.
    std::set<std::string> materialNames;
    long long largeFace = 0;  // the corners of the first face over maxFaceCorners
    // Faces of 3 or more corners so far, and the number and corners of each one over 255:
    // unsplit, LoadObj keeps a face's corner count in a byte.
    long long faces = 0;
    std::vector<std::pair<long long, long long>> wideFaces;
};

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
    if (e - p >= 7 && std::memcmp(p, "usemtl", 6) == 0 && isSpace(p[6])) {
        // The name is the line's next word, as LoadObj reads it.
        const char* name = skipSpace(p + 6, e);
        const char* end = name;
        while (end < e && !isSpace(*end)) ++end;
        if (counts.materialNames.size() <= size_t(maxModelMaterials)) counts.materialNames.emplace(name, end);
    }
    long long* elements = nullptr;
    if (e - p >= 2 && p[0] == 'v' && isSpace(p[1])) elements = &counts.positions;
    else if (e - p >= 3 && p[0] == 'v' && p[1] == 'n' && isSpace(p[2])) elements = &counts.normals;
    else if (e - p >= 3 && p[0] == 'v' && p[1] == 't' && isSpace(p[2])) elements = &counts.texCoords;
    if (elements) {
        ++*elements;
        if (isSpace(e[-1])) counts.streamable = false;
    } else if (counts.streamable) {
        counts.streamable = streamableLine(p, e);
    }
    return true;
}

// Reads the file with LoadObj into obj (its arrays moved in, its faces made vertices and
// indices); else the message.
bool readWithLoadObj(FILE* file, const std::string& path, const FileCounts& counts, MtlReader& mtlReader,
                     StreamedObj& obj, std::string& message, const ReadWatch& watch)
{
    const long long triangles = counts.triangles;
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warn, err;
    bool parsed;
    {
        std::rewind(file);
        objlines::FileBuffer buffer(file, parseBlock, const_cast<ReadWatch*>(&watch));
        std::istream stream(&buffer);
        // Unsplit: the faces are split here, in time linear in their corners.
        parsed = tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, &stream, &mtlReader, false);
    }
    if (watch.Cancelled()) return false;
    if (!parsed) {
        while (!err.empty() && (err.back() == '\n' || err.back() == '\r')) err.pop_back();
        const size_t line = lineOf(err);
        message = "Unable to read model " + displayName(path) +
                  (line ? ": line " + std::to_string(line) : std::string()) + ": " + err;
        return false;
    }

    const int positions = int(attrib.vertices.size() / 3);
    const int normals = int(attrib.normals.size() / 3);
    const int texCoords = int(attrib.texcoords.size() / 2);
    // Each face's corners: LoadObj's byte, or for a face over 255 corners the count of the
    // first pass (LoadObj keeps the faces of 3 or more corners in the file's order).
    std::vector<size_t> faceCorners;
    faceCorners.reserve(size_t(counts.faces));
    size_t corners = 0, wide = 0;
    long long splitTriangles = 0;
    bool cornersAgree = true;  // each shape's faces hold exactly its corners
    for (const tinyobj::shape_t& shape : shapes) {
        corners += shape.mesh.indices.size();
        size_t inShape = 0;
        for (const unsigned char byte : shape.mesh.num_face_vertices) {
            size_t n = byte;
            if (wide < counts.wideFaces.size() && counts.wideFaces[wide].first == (long long)faceCorners.size())
                n = size_t(counts.wideFaces[wide++].second);
            faceCorners.push_back(n);
            inShape += n;
            if (n > 2) splitTriangles += (long long)n - 2;
        }
        cornersAgree &= inShape == shape.mesh.indices.size();
    }

    // Every corner is checked: tinyobjloader only warns about indices past the end.
    bool badCorner = false;
    for (const tinyobj::shape_t& shape : shapes)
        for (const tinyobj::index_t& i : shape.mesh.indices)
            badCorner |= i.vertex_index < 0 || i.vertex_index >= positions || i.normal_index < -1 ||
                         i.normal_index >= normals || i.texcoord_index < -1 || i.texcoord_index >= texCoords;
    if (!cornersAgree) {
        message = "Unable to read model " + displayName(path) + ": its faces could not be read as they are written.";
        return false;
    }
    if (badCorner || splitTriangles != triangles) {
        std::rewind(file);
        const size_t line = firstLineWithBadIndex(file, positions, texCoords, normals);
        if (badCorner || line) {
            message = "Unable to read model " + displayName(path) +
                      (line ? ": line " + std::to_string(line) : std::string()) +
                      ": a face refers to a vertex, normal or texture coordinate the file does not have.";
            return false;
        }
    }

    obj.positions.swap(attrib.vertices);
    obj.normals.swap(attrib.normals);
    obj.texCoords.swap(attrib.texcoords);
    // As many vertices as positions at first, but never more than the corners can use: a file
    // of many positions and few faces reserves for its faces.
    obj.vertices = CornerVertices(std::min(size_t(positions), corners));
    obj.indices.reserve(size_t(splitTriangles) * 3);
    static const std::string noMaterial;
    size_t faceAt = 0;
    for (const tinyobj::shape_t& shape : shapes) {
        const tinyobj::mesh_t& mesh = shape.mesh;
        const tinyobj::index_t* face = mesh.indices.data();
        for (size_t f = 0; f < mesh.num_face_vertices.size(); ++f) {
            const size_t n = faceCorners[faceAt++];
            const int id = f < mesh.material_ids.size() ? mesh.material_ids[f] : -1;
            obj.materials.Use(id >= 0 && size_t(id) < materials.size() ? materials[size_t(id)].name : noMaterial);
            obj.materials.Face(obj.indices.size());
            if (n > 2)
                splitFace(obj.positions.data(), face, n, [&](size_t a, size_t b, size_t c) {
                    for (size_t k : {a, b, c}) obj.indices.push_back(obj.vertices.VertexOf(face[k]));
                });
            face += n;
        }
        if (watch.Cancelled()) return false;
    }
    return true;
}

LoadedModel cancelledModel()
{
    LoadedModel model;
    model.cancelled = true;
    return model;
}

// The OBJ reader: readModel for any file that is not glTF.
LoadedModel readObjModel(const std::string& path, const phMaterialData& fallbackMaterial,
                         const ModelReadControl& control)
{
    LoadedModel model;
    int64_t size = 0;
    std::unique_ptr<FILE, FileCloser> file(openRegularFile(path.c_str(), &size));
    if (!file) return refused(std::move(model), "Unable to open file: " + displayName(path));
    if (size > maxModelFileBytes)
        return refused(std::move(model), "Unable to read model " + displayName(path) + ": the file is larger than " +
                                             std::to_string(maxModelFileBytes >> 20) + " MB.");

    ReadWatch watch{control, (long long)size};
    watch.Progress(0.0);

    // A first pass over the file counts the triangles, before tinyobjloader builds anything,
    // and the elements, to reserve exactly. A zero byte ends it at once: no text file holds
    // one (a file of zero bytes is one long line, which would be read whole).
    FileCounts counts;
    size_t lineAt = 0;
    long long zeroAt = -1;
    const long long bytesRead = objlines::forEachLineOfFile(
        file.get(),
        [&](const char* p, const char* e, size_t number) {
            lineAt = number;
            return countLine(p, e, counts);
        },
        [&](const char* data, size_t got, long long total) {
            if (const void* zero = std::memchr(data, 0, got)) {
                zeroAt = total - (long long)got + (static_cast<const char*>(zero) - data);
                return false;
            }
            return watch.Block(total, 0.0, countedAt);
        });
    if (watch.Cancelled()) return cancelledModel();
    if (zeroAt >= 0)
        return refused(std::move(model), "Unable to read model " + displayName(path) +
                                             ": it is not a text file (a zero byte at offset " +
                                             std::to_string(zeroAt) + ").");
    if (counts.largeFace)
        return refused(std::move(model), "Unable to read model " + displayName(path) + ": line " +
                                             std::to_string(lineAt) + ": a face of " +
                                             std::to_string(counts.largeFace) + " corners, more than the " +
                                             std::to_string(maxFaceCorners) + " a face may have.");
    if (bytesRead != size)
        return refused(std::move(model), "Unable to read model " + displayName(path) +
                                             ": the file could not be read to its end.");
    const long long triangles = counts.triangles;
    if (triangles > maxModelTriangles)
        return refused(std::move(model), "Unable to read model " + displayName(path) + ": " +
                                             std::to_string(triangles) + " triangles, more than the " +
                                             std::to_string(maxModelTriangles) + " a model may have.");
    if (counts.materialNames.size() > size_t(maxModelMaterials))
        return refused(std::move(model), "Unable to read model " + displayName(path) + ": more than the " +
                                             std::to_string(maxModelMaterials) + " materials a model may have.");

    // Streamed when it reads the file as LoadObj would; else, or when a face was not one
    // streamObj takes, LoadObj from the start (with a fresh material reader, so that no
    // warning is given twice).
    StreamedObj obj;
    auto mtlReader = std::make_unique<MtlReader>(folderOf(path), model.warnings, counts.materialNames);
    bool streamed = false;
    if (counts.streamable) {
        std::rewind(file.get());
        streamObj(file.get(), mtlReader.get(), counts.positions, counts.normals, counts.texCoords, triangles, obj,
                  parseBlock, &watch);
        if (watch.Cancelled()) return cancelledModel();
        streamed = obj.ok && (long long)(obj.indices.size() / 3) == triangles;
        if (!streamed) {
            obj = StreamedObj();
            model.warnings.clear();
            mtlReader = std::make_unique<MtlReader>(folderOf(path), model.warnings, counts.materialNames);
        }
    }
    std::string message;
    if (!streamed && !readWithLoadObj(file.get(), path, counts, *mtlReader, obj, message, watch))
        return watch.Cancelled() ? cancelledModel() : refused(std::move(model), message);
    if (obj.indices.empty())
        return refused(std::move(model), "Unable to read model " + displayName(path) + ": it has no faces.");
    file.reset();

    const std::vector<tinyobj::index_t>& corners = obj.vertices.corners;
    bool everyNormal = true, anyTexCoord = false;
    for (const tinyobj::index_t& i : corners) {
        everyNormal &= i.normal_index >= 0;
        anyTexCoord |= i.texcoord_index >= 0;
    }
    const int positions = int(obj.positions.size() / 3);

    // Smooth normals for corners without one: the sum of the (area-weighted) normals of the
    // faces around each position.
    std::vector<float> smooth;
    const float* p = obj.positions.data();
    if (!everyNormal) {
        smooth.assign(size_t(positions) * 3, 0.0f);
        const std::vector<unsigned int>& idx = obj.indices;
        for (size_t k = 0; k + 2 < idx.size(); k += 3) {
            if (k % (3 * buildSlice) == 0 && watch.Cancelled()) return cancelledModel();
            const int at[3] = {corners[idx[k]].vertex_index, corners[idx[k + 1]].vertex_index,
                               corners[idx[k + 2]].vertex_index};
            const float* a = p + 3 * at[0];
            const float* b = p + 3 * at[1];
            const float* c = p + 3 * at[2];
            const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const float w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            const float n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                                u[0] * w[1] - u[1] * w[0]};
            for (int j = 0; j < 3; ++j)
                for (int d = 0; d < 3; ++d) smooth[3 * size_t(at[j]) + d] += n[d];
        }
    }

    // The vertices, exactly as many as the distinct corners.
    model.indices.swap(obj.indices);
    model.vertices.resize(corners.size() * 8);
    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    float* out = model.vertices.data();
    watch.Progress(parsedAt + 0.5 * (1.0 - parsedAt));
    for (const tinyobj::index_t& i : corners) {
        if (size_t(out - model.vertices.data()) % (8 * buildSlice) == 0 && watch.Cancelled())
            return cancelledModel();
        const float* v = p + 3 * i.vertex_index;
        float n[3] = {0.0f, 1.0f, 0.0f};
        if (i.normal_index >= 0) {
            std::memcpy(n, obj.normals.data() + 3 * i.normal_index, sizeof n);
        } else {
            const float* s = smooth.data() + 3 * i.vertex_index;
            const float length = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
            if (length > 0.0f) {
                for (int d = 0; d < 3; ++d) n[d] = s[d] / length;
            }
        }
        float st[2] = {0.0f, 0.0f};
        if (i.texcoord_index >= 0) std::memcpy(st, obj.texCoords.data() + 2 * i.texcoord_index, sizeof st);
        const float vertex[8] = {v[0], v[1], v[2], n[0], n[1], n[2], st[0], st[1]};
        std::memcpy(out, vertex, sizeof vertex);
        out += 8;
        for (int d = 0; d < 3; ++d) {
            lo[d] = std::fmin(lo[d], double(v[d]));
            hi[d] = std::fmax(hi[d], double(v[d]));
        }
    }
    model.fileNormals = everyNormal;
    model.fileTexCoords = anyTexCoord;
    model.boundsMin = Vec3(lo[0], lo[1], lo[2]);
    model.boundsMax = Vec3(hi[0], hi[1], hi[2]);
    if (!std::isfinite(lo[0] + lo[1] + lo[2] + hi[0] + hi[1] + hi[2]))
        return refused(std::move(model), "Unable to read model " + displayName(path) +
                                             ": a vertex position is not a finite number.");
    model.placement = modelPlacement(model.boundsMin, model.boundsMax);

    // One part a material, each one range of the indices. The file's arrays go first, so that
    // the index list grouping may make stays within what loading has already held.
    obj.positions = {};
    obj.normals = {};
    obj.texCoords = {};
    obj.vertices = CornerVertices(0);
    smooth = {};
    const std::vector<MaterialRange> ranges = groupByMaterial(obj.materials, model.indices);
    for (const MaterialRange& range : ranges) {
        ModelPart part;
        part.materialName = obj.materials.names[range.material];
        part.firstIndex = range.firstIndex;
        part.indexCount = range.indexCount;
        part.material = fallbackMaterial;
        if (const tinyobj::material_t* known = mtlReader->Known(part.materialName)) {
            const tinyobj::material_t& m = *known;
            const auto fields = mtlReader->fieldsSet.find(m.name);
            const int set = fields == mtlReader->fieldsSet.end() ? 0 : fields->second;
            if (set & mtlKa) part.material.AmbientColor = colourOf(m.ambient);
            if (set & mtlKd) part.material.DiffuseColor = colourOf(m.diffuse);
            if (set & mtlKs) part.material.SpecularColor = colourOf(m.specular);
            if (set & mtlKe) part.material.EmissiveColor = colourOf(m.emission);
            if (set & mtlNs) part.material.SpecularExponent = m.shininess;
            if (!m.diffuse_texname.empty()) {
                std::string name = m.diffuse_texname;
                for (char& c : name)
                    if (c == '\\') c = '/';
                part.diffuseTexture = name[0] == '/' ? name : folderOf(path) + name;
            }
        } else if (!part.materialName.empty() && !mtlReader->anyFileMissing) {
            // A missing material file has been named already; this is a name the files lack.
            model.warnings.push_back("Material " + quotedName(part.materialName) +
                                     " is not in the model's material files, its faces keep the start material.");
        }
        model.parts.push_back(std::move(part));
    }
    model.ok = true;
    watch.Progress(1.0);
    return model;
}

} // namespace

LoadedModel readModel(const std::string& path, const phMaterialData& fallbackMaterial,
                      const ModelReadControl& control)
{
    // A glTF file is read in one go: its arrays are copied, not parsed line by line, so that
    // even the largest is read in a fraction of a second.
    if (isGltfFile(path)) {
        if (control.cancel && control.cancel->load()) return cancelledModel();
        LoadedModel model = readGltfModel(path, fallbackMaterial);
        if (control.progress) control.progress->store(1.0f);
        if (control.report) control.report(1.0, control.reportUser);
        return model;
    }
    return readObjModel(path, fallbackMaterial, control);
}

void printModelMessages(const LoadedModel& model)
{
    // Each as far as its first NUL byte, as the lines have always been printed.
    if (!model.ok && !model.message.empty()) DiagnosticSink::WriteLine(model.message.c_str());
    for (const std::string& warning : model.warnings) DiagnosticSink::WriteLine(warning.c_str());
}

LoadedModel loadModel(const std::string& path, const phMaterialData& fallbackMaterial)
{
    LoadedModel model = readModel(path, fallbackMaterial, ModelReadControl{});
    printModelMessages(model);
    return model;
}
