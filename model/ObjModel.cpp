// loadModel: reading an OBJ file with tinyobjloader and building one indexed mesh from it, in
// steps: the file checked, its faces read, the mesh built, the materials picked.
#include "model/ObjModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <memory>

#include <tiny_obj_loader.h>

#include "data/DisplayName.h"
#include "data/PrintableText.h"
#include "data/RegularFile.h"
#include "diagnostics/DiagnosticSink.h"
#include "model/FaceSplit.h"
#include "model/GltfModel.h"
#include "model/MaterialRuns.h"
#include "model/MtlReader.h"
#include "model/ObjCounts.h"
#include "model/ObjLines.h"
#include "model/ObjStream.h"
#include "model/UnitNormal.h"

namespace {

using objlines::isSpace;
using objlines::skipSpace;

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
    // The slash is kept so that a file name can be appended directly: "models/a.obj" gives
    // "models/". A path without a slash gives an empty folder, and names are then relative to the
    // working directory.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A material name as messages quote it, its control characters escaped.
std::string quotedName(const std::string& name) { return "\"" + printableText(name) + "\""; }

Vec3 colourOf(const float c[3]) { return Vec3(c[0], c[1], c[2]); }

// Turns a model into a failed one. The mesh is emptied so that a caller never receives part of it,
// while the warnings collected so far are kept.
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

// Step 1, the file checked: a first pass counts what it holds and refuses it for a zero byte,
// a face of too many corners, too many triangles or materials, before anything is built.
// Gives why it is refused, or nothing (also when the reading was cancelled).
std::string checkObjFile(FILE* file, int64_t size, const std::string& path, const ReadWatch& watch,
                         FileCounts& counts)
{
    // A first pass over the file counts the triangles, before tinyobjloader builds anything,
    // and the elements, to reserve exactly. A zero byte ends it at once: no text file holds
    // one (a file of zero bytes is one long line, which would be read whole).
    size_t lineAt = 0;
    long long zeroAt = -1;
    const long long bytesRead = objlines::forEachLineOfFile(
        file,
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
    const std::string unable = "Unable to read model " + displayName(path) + ": ";
    if (watch.Cancelled()) return std::string();
    if (zeroAt >= 0) return unable + "it is not a text file (a zero byte at offset " + std::to_string(zeroAt) + ").";
    if (counts.largeFace)
        return unable + "line " + std::to_string(lineAt) + ": a face of " + std::to_string(counts.largeFace) +
               " corners, more than the " + std::to_string(maxFaceCorners) + " a face may have.";
    if (bytesRead != size) return unable + "the file could not be read to its end.";
    if (counts.triangles > maxModelTriangles)
        return unable + std::to_string(counts.triangles) + " triangles, more than the " +
               std::to_string(maxModelTriangles) + " a model may have.";
    if (counts.materialNames.size() > size_t(maxModelMaterials))
        return unable + "more than the " + std::to_string(maxModelMaterials) + " materials a model may have.";
    return std::string();
}

// Step 2, the faces read: each made triangles of distinct vertices, with the material of each
// (by name) and the material files read (warnings: what they lack).
std::string readObjFaces(FILE* file, const std::string& path, const FileCounts& counts, const ReadWatch& watch,
                         std::unique_ptr<MtlReader>& mtlReader, std::vector<std::string>& warnings, StreamedObj& obj)
{
    // Streamed when it reads the file as LoadObj would; else, or when a face was not one
    // streamObj takes, LoadObj from the start (with a fresh material reader, so that no
    // warning is given twice).
    mtlReader = std::make_unique<MtlReader>(folderOf(path), warnings, counts.materialNames);
    bool streamed = false;
    if (counts.streamable && !watch.control.withLoadObj) {
        std::rewind(file);
        streamObj(file, mtlReader.get(), counts.positions, counts.normals, counts.texCoords, counts.triangles,
                  counts.materialSwitches, obj, parseBlock, const_cast<ReadWatch*>(&watch));
        if (watch.Cancelled()) return std::string();
        streamed = obj.ok && (long long)(obj.indices.size() / 3) == counts.triangles;
        if (!streamed) {
            obj = StreamedObj();
            warnings.clear();
            mtlReader = std::make_unique<MtlReader>(folderOf(path), warnings, counts.materialNames);
        }
    }
    std::string message;
    if (!streamed && !readWithLoadObj(file, path, counts, *mtlReader, obj, message, watch)) return message;
    if (obj.indices.empty()) return "Unable to read model " + displayName(path) + ": it has no faces.";
    return std::string();
}

// Step 3, the mesh built: one vertex (position, normal, texture coordinate) for each distinct
// corner, smooth normals where the file has none, the bounds and the placement. Gives why it
// is refused, or nothing (also when cancelled).
std::string buildObjMesh(StreamedObj& obj, const std::string& path, const ReadWatch& watch, LoadedModel& model)
{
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
            if (k % (3 * buildSlice) == 0 && watch.Cancelled()) return std::string();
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
            return std::string();
        const float* v = p + 3 * i.vertex_index;
        float n[3] = {0.0f, 1.0f, 0.0f};
        if (i.normal_index >= 0) {
            std::memcpy(n, obj.normals.data() + 3 * i.normal_index, sizeof n);
        } else {
            std::memcpy(n, smooth.data() + 3 * i.vertex_index, sizeof n);
            unitNormalOrUp(n);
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
        return "Unable to read model " + displayName(path) + ": a vertex position is not a finite number.";
    model.placement = modelPlacement(model.boundsMin, model.boundsMax);
    return std::string();
}

// Step 4, the materials picked: one part a material, its colours and picture from the
// material files, or the fallback for a name they lack.
void pickObjMaterials(StreamedObj& obj, const MtlReader& mtlReader, const std::string& path,
                      const phMaterialData& fallbackMaterial, LoadedModel& model)
{
    // One part a material, each one range of the indices. The file's arrays go first, so that
    // the index list grouping may make stays within what loading has already held.
    obj.positions = {};
    obj.normals = {};
    obj.texCoords = {};
    obj.vertices = CornerVertices(0);
    const std::vector<MaterialRange> ranges = groupByMaterial(obj.materials, model.indices);
    for (const MaterialRange& range : ranges) {
        ModelPart part;
        part.materialName = obj.materials.names[range.material];
        part.firstIndex = range.firstIndex;
        part.indexCount = range.indexCount;
        part.material = fallbackMaterial;
        if (const tinyobj::material_t* known = mtlReader.Known(part.materialName)) {
            const tinyobj::material_t& m = *known;
            const auto fields = mtlReader.fieldsSet.find(m.name);
            const int set = fields == mtlReader.fieldsSet.end() ? 0 : fields->second;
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
        } else if (!part.materialName.empty() && !mtlReader.anyFileMissing) {
            // A missing material file has been named already; this is a name the files lack.
            model.warnings.push_back("Material " + quotedName(part.materialName) +
                                     " is not in the model's material files, its faces keep the start material.");
        }
        model.parts.push_back(std::move(part));
    }
}

// The OBJ reader: readModel for any file that is not glTF, in its four steps.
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

    FileCounts counts;
    std::string message = checkObjFile(file.get(), size, path, watch, counts);
    if (watch.Cancelled()) return cancelledModel();
    if (!message.empty()) return refused(std::move(model), message);

    StreamedObj obj;
    std::unique_ptr<MtlReader> mtlReader;
    message = readObjFaces(file.get(), path, counts, watch, mtlReader, model.warnings, obj);
    if (watch.Cancelled()) return cancelledModel();
    if (!message.empty()) return refused(std::move(model), message);
    file.reset();

    message = buildObjMesh(obj, path, watch, model);
    if (watch.Cancelled()) return cancelledModel();
    if (!message.empty()) return refused(std::move(model), message);

    pickObjMaterials(obj, *mtlReader, path, fallbackMaterial, model);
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
