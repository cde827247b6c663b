// readGltfModel: the file checked and handed to tinygltf (which opens every other file it needs
// through the demo's regular-file opener and decodes no picture), then every accessor checked
// against its buffer, the triangles counted, and the primitives gathered part by part.
#include "model/GltfModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>

#include <tiny_gltf.h>

#include "data/DisplayName.h"
#include "data/PrintableText.h"
#include "data/RegularFile.h"
#include "model/GltfJsonCheck.h"
#include "model/UnitNormal.h"

namespace {

// The folder of path with its slash, or "" for a bare name (a file of the current folder).
std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

const std::string megabytes = std::to_string(maxModelFileBytes >> 20) + " MB";

// What tinygltf's file callbacks share: the model's folder, the bytes read so far (the model
// file and its buffer files count together against maxModelFileBytes), and why a file it needs
// was refused, for the message.
struct FileAccess {
    std::string folder;
    long long bytesRead = 0;
    std::string refusal;
};

// Only files in the model's folder (tinygltf would also look in the current folder, which is
// the folder of a bare name); whether they exist is for readFile to say.
bool fileExists(const std::string& path, void* user)
{
    const FileAccess& access = *static_cast<const FileAccess*>(user);
    return path.compare(0, access.folder.size(), access.folder) == 0;
}

std::string expandFilePath(const std::string& path, void*) { return path; }

bool readFile(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user)
{
    FileAccess& access = *static_cast<FileAccess*>(user);
    int64_t size = 0;
    std::unique_ptr<FILE, FileCloser> file(openRegularFile(path.c_str(), &size));
    if (!file) {
#ifdef __EMSCRIPTEN__
        const char* hint = " (open or drop it together with the model)";
#else
        const char* hint = "";
#endif
        access.refusal = "the file it needs, " + displayName(path) + ", is missing or not a regular file" + hint + ".";
    } else if (size > maxModelFileBytes - access.bytesRead) {
        access.refusal = "it and its buffer files are larger than " + megabytes + " together.";
    } else {
        out->resize(size_t(size));
        if (size == 0 || fread(out->data(), 1, size_t(size), file.get()) == size_t(size)) {
            access.bytesRead += size;
            return true;
        }
        access.refusal = "its file " + displayName(path) + " could not be read to its end.";
    }
    out->clear();
    *err = access.refusal;
    return false;
}

// tinygltf's picture loader, replaced: the encoded bytes are kept for the demo's own picture
// reader. A picture in a buffer view is taken out later, once the view is checked.
bool keepImageBytes(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                    const unsigned char* bytes, int size, void*)
{
    if (image->bufferView < 0 && bytes && size > 0) image->image.assign(bytes, bytes + size);
    return true;
}

uint32_t littleEndian32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

// A binary glTF's header and first chunk, checked before tinygltf reads them; empty when
// sound, else why not. json receives the JSON chunk.
std::string checkBinaryHeader(const std::vector<unsigned char>& bytes, const char*& json, size_t& jsonLength)
{
    if (bytes.size() < 20) return "it is cut short: it ends within its header.";
    const uint32_t version = littleEndian32(&bytes[4]), length = littleEndian32(&bytes[8]);
    const uint32_t chunkLength = littleEndian32(&bytes[12]), chunkType = littleEndian32(&bytes[16]);
    if (version != 2) return "it is binary glTF version " + std::to_string(version) + "; only version 2 is read.";
    if (length > bytes.size())
        return "it is cut short: its header gives " + std::to_string(length) + " bytes, the file has " +
               std::to_string(bytes.size()) + ".";
    if (length < 20) return "its header gives a length of " + std::to_string(length) + " bytes, less than a header's.";
    if (chunkType != 0x4E4F534A) return "its first chunk is not its JSON.";
    if (chunkLength > length - 20) return "its JSON chunk reaches past the end of the file.";
    json = reinterpret_cast<const char*>(&bytes[20]);
    jsonLength = chunkLength;
    return std::string();
}

// An accessor's elements, checked to lie within its buffer view and its buffer.
struct Elements {
    const unsigned char* data = nullptr;
    size_t count = 0, stride = 0;
    int componentType = 0, componentBytes = 0;
    bool normalized = false;
};

int componentBytesOf(int componentType)
{
    switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    default: return 0;
    }
}

// Empty when buffer view index lies within its buffer (its first byte put in at), else why not.
std::string checkView(const tinygltf::Model& gltf, int index, const unsigned char*& at, size_t& length)
{
    const std::string name = "buffer view " + std::to_string(index);
    if (index < 0 || size_t(index) >= gltf.bufferViews.size()) return name + " is not in the file.";
    const tinygltf::BufferView& view = gltf.bufferViews[size_t(index)];
    if (view.buffer < 0 || size_t(view.buffer) >= gltf.buffers.size())
        return name + " names a buffer the file does not have.";
    const std::vector<unsigned char>& data = gltf.buffers[size_t(view.buffer)].data;
    if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset)
        return name + " reaches past the end of its buffer.";
    at = data.data() + view.byteOffset;
    length = view.byteLength;
    return std::string();
}

// Empty when accessor index is one of type (TINYGLTF_TYPE_...) whose elements lie within its
// buffer view, put in out; else why not.
std::string checkAccessor(const tinygltf::Model& gltf, int index, int type, Elements& out)
{
    const std::string name = "accessor " + std::to_string(index);
    if (index < 0 || size_t(index) >= gltf.accessors.size()) return name + " is not in the file.";
    const tinygltf::Accessor& a = gltf.accessors[size_t(index)];
    if (a.sparse.isSparse) return name + " is sparse, which is not read.";
    if (a.type != type) return name + " has the wrong type for what it gives.";
    const int bytes = componentBytesOf(a.componentType);
    if (bytes == 0) return name + " has a component type that is not read.";
    if (a.bufferView < 0) return name + " has no buffer view.";
    const unsigned char* at = nullptr;
    size_t length = 0;
    const std::string why = checkView(gltf, a.bufferView, at, length);
    if (!why.empty()) return why;
    const size_t element = size_t(bytes) * size_t(tinygltf::GetNumComponentsInType(uint32_t(type)));
    const size_t viewStride = gltf.bufferViews[size_t(a.bufferView)].byteStride;
    const size_t stride = viewStride ? viewStride : element;
    if (stride < element) return name + "'s elements overlap: its buffer view's stride is shorter than one.";
    if (a.count > 0 && (a.byteOffset > length || element > length - a.byteOffset ||
                        a.count - 1 > (length - a.byteOffset - element) / stride))
        return name + " reaches past the end of its buffer view.";
    out = Elements{a.count > 0 ? at + a.byteOffset : at, a.count, stride, a.componentType, bytes, a.normalized};
    return std::string();
}

// Component c of element i, as a float (normalised integers scaled to 0..1 or -1..1).
float componentAt(const Elements& e, size_t i, int c)
{
    const unsigned char* p = e.data + i * e.stride + size_t(c) * size_t(e.componentBytes);
    switch (e.componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float f;
        std::memcpy(&f, p, 4);
        return f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return e.normalized ? p[0] / 255.0f : float(p[0]);
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
        const float v = float(int8_t(p[0]));
        return e.normalized ? std::fmax(v / 127.0f, -1.0f) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return e.normalized ? v / 65535.0f : float(v);
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
        int16_t v;
        std::memcpy(&v, p, 2);
        return e.normalized ? std::fmax(v / 32767.0f, -1.0f) : float(v);
    }
    default: {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return e.normalized ? float(v / 4294967295.0) : float(v);
    }
    }
}

size_t indexAt(const Elements& e, size_t i)
{
    const unsigned char* p = e.data + i * e.stride;
    if (e.componentBytes == 1) return p[0];
    if (e.componentBytes == 2) {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The node's own transform: its matrix, or translation * rotation * scale.
Mat4 localTransform(const tinygltf::Node& node)
{
    Mat4 m;
    m.SetIdentity();
    if (node.matrix.size() == 16) {
        std::copy(node.matrix.begin(), node.matrix.end(), m.m);
        return m;
    }
    if (node.translation.size() == 3) m.Translate(node.translation[0], node.translation[1], node.translation[2]);
    if (node.rotation.size() == 4) {
        double x = node.rotation[0], y = node.rotation[1], z = node.rotation[2], w = node.rotation[3];
        const double length = std::sqrt(x * x + y * y + z * z + w * w);
        if (length > 0.0) {
            x /= length, y /= length, z /= length, w /= length;
            Mat4 r;
            r.SetIdentity();
            const double rows[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
                                       {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
                                       {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}};
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col) r.m[4 * col + row] = rows[row][col];
            m.PostMultiply(r);
        }
    }
    if (node.scale.size() == 3) m.Scale(node.scale[0], node.scale[1], node.scale[2]);
    return m;
}

// A mesh where the node tree puts it.
struct PlacedMesh {
    int mesh;
    Mat4 world;
};

// The default scene's nodes (else the first scene's, else every node that is no node's
// child), walked depth first; empty when sound, else why not.
std::string placeMeshes(const tinygltf::Model& gltf, std::vector<PlacedMesh>& placed)
{
    std::vector<int> roots;
    const int scene = gltf.defaultScene >= 0 ? gltf.defaultScene : (gltf.scenes.empty() ? -1 : 0);
    if (scene >= 0 && size_t(scene) < gltf.scenes.size()) {
        roots = gltf.scenes[size_t(scene)].nodes;
    } else if (scene >= 0) {
        return "its scene " + std::to_string(scene) + " is not in the file.";
    } else {
        std::vector<char> child(gltf.nodes.size(), 0);
        for (const tinygltf::Node& node : gltf.nodes)
            for (int c : node.children)
                if (c >= 0 && size_t(c) < child.size()) child[size_t(c)] = 1;
        for (size_t n = 0; n < child.size(); ++n)
            if (!child[n]) roots.push_back(int(n));
    }
    std::vector<char> reached(gltf.nodes.size(), 0);
    Mat4 identity;
    identity.SetIdentity();
    std::vector<PlacedMesh> stack;  // nodes still to visit, with their parent's transform
    for (auto r = roots.rbegin(); r != roots.rend(); ++r) stack.push_back({*r, identity});
    while (!stack.empty()) {
        const PlacedMesh next = stack.back();
        stack.pop_back();
        const int n = next.mesh;
        const std::string name = "node " + std::to_string(n);
        if (n < 0 || size_t(n) >= gltf.nodes.size()) return name + " is not in the file.";
        if (reached[size_t(n)]) return name + " appears twice in its node tree.";
        reached[size_t(n)] = 1;
        const tinygltf::Node& node = gltf.nodes[size_t(n)];
        Mat4 world = next.world;
        world.PostMultiply(localTransform(node));
        if (node.mesh >= 0) {
            if (size_t(node.mesh) >= gltf.meshes.size()) return name + " names a mesh the file does not have.";
            placed.push_back({node.mesh, world});
        }
        for (auto c = node.children.rbegin(); c != node.children.rend(); ++c) stack.push_back({*c, world});
    }
    return std::string();
}

// One primitive where its node puts it, with its checked accessors.
struct Draw {
    size_t placed;
    int mesh, primitive, part;
    int mode;
    size_t triangles;
    Elements positions, normals, texCoords, indices;
    bool hasNormals, hasTexCoords, indexed;
};

// Triangles of a primitive of n corners: a list's n / 3, a strip's or fan's n - 2.
size_t trianglesOf(int mode, size_t n)
{
    if (mode == TINYGLTF_MODE_TRIANGLES) return n / 3;
    return n >= 3 ? n - 2 : 0;
}

// Percent-escapes of a URI decoded ("%20" is a space).
std::string decodeUri(const std::string& uri)
{
    std::string out;
    for (size_t i = 0; i < uri.size(); ++i) {
        if (uri[i] == '%' && i + 2 < uri.size() && std::isxdigit(static_cast<unsigned char>(uri[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(uri[i + 2]))) {
            out += char(std::stoi(uri.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += uri[i];
        }
    }
    return out;
}

double clamp01(double v) { return std::isfinite(v) ? std::fmin(std::fmax(v, 0.0), 1.0) : 0.0; }

// Material index as a part: base colour to diffuse (and 0.4 of it to ambient), emissive to
// emissive, a specular colour (1 - roughness) * mix(white, base colour, metallic) and a
// shininess 2 / roughness^4 - 2 (within 1 to 1000); -1 is the fallback. Its base colour
// picture: a name beside the file, or the bytes the file holds.
ModelPart partOf(const tinygltf::Model& gltf, int index, const phMaterialData& fallback,
                 const std::string& folder, const std::string& fileName, std::vector<std::string>& warnings)
{
    ModelPart part;
    part.material = fallback;
    if (index < 0) return part;
    const tinygltf::Material& m = gltf.materials[size_t(index)];
    part.materialName = m.name.empty() ? "material " + std::to_string(index) : m.name;
    const tinygltf::PbrMetallicRoughness& pbr = m.pbrMetallicRoughness;
    double base[3] = {1.0, 1.0, 1.0}, emissive[3] = {0.0, 0.0, 0.0};
    for (size_t c = 0; c < 3; ++c) {
        if (pbr.baseColorFactor.size() >= 3) base[c] = clamp01(pbr.baseColorFactor[c]);
        if (m.emissiveFactor.size() >= 3) emissive[c] = clamp01(m.emissiveFactor[c]);
    }
    const double metallic = clamp01(pbr.metallicFactor), roughness = clamp01(pbr.roughnessFactor);
    const double gloss = 1.0 - roughness;
    phMaterialData& out = part.material;
    out.DiffuseColor.Set(base[0], base[1], base[2]);
    out.AmbientColor.Set(0.4 * base[0], 0.4 * base[1], 0.4 * base[2]);
    out.EmissiveColor.Set(emissive[0], emissive[1], emissive[2]);
    out.SpecularColor.Set(gloss * (1.0 - metallic + metallic * base[0]), gloss * (1.0 - metallic + metallic * base[1]),
                          gloss * (1.0 - metallic + metallic * base[2]));
    const double r4 = roughness * roughness * roughness * roughness;
    out.SpecularExponent = float(r4 > 0.0 ? std::fmin(std::fmax(2.0 / r4 - 2.0, 1.0), 1000.0) : 1000.0);

    const int texture = pbr.baseColorTexture.index;
    if (texture < 0) return part;
    const std::string about = fileName + ": material " + printableText(part.materialName) + ": ";
    const int source = size_t(texture) < gltf.textures.size() ? gltf.textures[size_t(texture)].source : -1;
    if (source < 0 || size_t(source) >= gltf.images.size()) {
        warnings.push_back(about + "its base colour texture has no picture this reader takes; drawn without it.");
        return part;
    }
    if (pbr.baseColorTexture.texCoord != 0)
        warnings.push_back(about + "its texture uses texture coordinates other than the first; drawn with the first.");
    const tinygltf::Image& image = gltf.images[size_t(source)];
    if (image.bufferView >= 0) {
        const unsigned char* at = nullptr;
        size_t length = 0;
        const std::string why = checkView(gltf, image.bufferView, at, length);
        if (why.empty()) part.diffuseTextureBytes.assign(at, at + length);
        else warnings.push_back(about + "its picture's " + why + " Drawn without it.");
    } else if (!image.image.empty()) {
        part.diffuseTextureBytes = image.image;
    } else if (!image.uri.empty()) {
        const std::string name = decodeUri(image.uri);
        if (name.find('\0') != std::string::npos)
            warnings.push_back(about + "its picture's name holds a NUL byte; drawn without it.");
        else part.diffuseTexture = name[0] == '/' ? name : folder + name;
    }
    return part;
}

LoadedModel refused(LoadedModel model, const std::string& fileName, const std::string& why)
{
    model.ok = false;
    model.message = "Unable to read model " + fileName + ": " + why;
    model.vertices.clear();
    model.indices.clear();
    model.parts.clear();
    return model;
}

// Each line of tinygltf's text, escaped, after prefix.
void addLines(std::vector<std::string>& lines, const std::string& prefix, const std::string& text)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) lines.push_back(prefix + printableText(text.substr(start, end - start)));
        start = end + 1;
    }
}

// The extensions a file may require and still be read as it is meant.
bool extensionRead(const std::string& name) { return name == "KHR_mesh_quantization"; }

// Reads the file and hands it to tinygltf; empty when it loads, else why not.
std::string loadWithTinygltf(const std::string& path, tinygltf::Model& gltf, std::vector<std::string>& warnings)
{
    int64_t size = 0;
    std::unique_ptr<FILE, FileCloser> file(openRegularFile(path.c_str(), &size));
    if (!file) return "\n";  // said by the caller as every reader says it
    if (size > maxModelFileBytes) return "the file is larger than " + megabytes + ".";
    if (size == 0) return "the file is empty.";
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    if (fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return "the file could not be read to its end.";
    file.reset();

    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    const char* json = reinterpret_cast<const char*>(bytes.data());
    size_t jsonLength = bytes.size();
    if (binary) {
        const std::string why = checkBinaryHeader(bytes, json, jsonLength);
        if (!why.empty()) return why;
    }
    const std::string why = checkGltfJson(json, jsonLength);
    if (!why.empty()) return why;

    FileAccess access{folderOf(path), size, std::string()};
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(keepImageBytes, nullptr);
    loader.SetFsCallbacks(tinygltf::FsCallbacks{fileExists, expandFilePath, readFile, nullptr, &access});
    std::string err, warn;
    bool loaded = false;
    try {
        loaded = binary ? loader.LoadBinaryFromMemory(&gltf, &err, &warn, bytes.data(), unsigned(bytes.size()),
                                                      access.folder)
                        : loader.LoadASCIIFromString(&gltf, &err, &warn, json, unsigned(jsonLength), access.folder);
    } catch (const std::bad_alloc&) {
        err = "there is not memory enough to read it.";
    } catch (const std::exception& e) {
        err = std::string("tinygltf stopped: ") + e.what();
    }
    addLines(warnings, displayName(path) + ": ", warn);
    if (!loaded) {
        if (!access.refusal.empty()) return access.refusal;
        while (!err.empty() && (err.back() == '\n' || err.back() == '\r')) err.pop_back();
        const std::string first = printableText(err.substr(0, err.find('\n')));
        return first.empty() ? std::string("tinygltf could not read it.") : first;
    }
    if (gltf.asset.version.empty() || gltf.asset.version[0] != '2')
        return "it is glTF " + printableText(gltf.asset.version) + "; only glTF 2.0 is read.";
    for (const std::string& extension : gltf.extensionsRequired)
        if (!extensionRead(extension))
            return "it needs the glTF extension " + printableText(extension) + ", which this reader does not have.";
    return std::string();
}

// The primitives of every placed mesh, checked; empty when sound, else why not. Points and
// lines, and primitives without positions, are counted in skipped.
std::string checkDraws(const tinygltf::Model& gltf, const std::vector<PlacedMesh>& placed, std::vector<Draw>& draws,
                       size_t& triangles, size_t skipped[2])
{
    size_t seen = 0;  // primitives placed, drawn or not
    for (size_t p = 0; p < placed.size(); ++p) {
        const tinygltf::Mesh& mesh = gltf.meshes[size_t(placed[p].mesh)];
        for (size_t k = 0; k < mesh.primitives.size(); ++k) {
            if (++seen > size_t(maxModelTriangles))
                return "its nodes place more than " + std::to_string(maxModelTriangles) + " primitives.";
            const tinygltf::Primitive& primitive = mesh.primitives[k];
            const std::string name = "mesh " + std::to_string(placed[p].mesh) + ", primitive " + std::to_string(k);
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != TINYGLTF_MODE_TRIANGLE_STRIP &&
                primitive.mode != TINYGLTF_MODE_TRIANGLE_FAN) {
                ++skipped[0];
                continue;
            }
            const auto position = primitive.attributes.find("POSITION");
            if (position == primitive.attributes.end()) {
                ++skipped[1];
                continue;
            }
            if (primitive.material >= 0 && size_t(primitive.material) >= gltf.materials.size())
                return name + " names a material the file does not have.";
            Draw d{};
            d.placed = p;
            d.mesh = placed[p].mesh;
            d.primitive = int(k);
            d.mode = primitive.mode;
            std::string why = checkAccessor(gltf, position->second, TINYGLTF_TYPE_VEC3, d.positions);
            const auto normal = primitive.attributes.find("NORMAL");
            const auto texCoord = primitive.attributes.find("TEXCOORD_0");
            d.hasNormals = normal != primitive.attributes.end();
            d.hasTexCoords = texCoord != primitive.attributes.end();
            d.indexed = primitive.indices >= 0;
            if (why.empty() && d.hasNormals) why = checkAccessor(gltf, normal->second, TINYGLTF_TYPE_VEC3, d.normals);
            if (why.empty() && d.hasTexCoords)
                why = checkAccessor(gltf, texCoord->second, TINYGLTF_TYPE_VEC2, d.texCoords);
            if (why.empty() && d.indexed) {
                why = checkAccessor(gltf, primitive.indices, TINYGLTF_TYPE_SCALAR, d.indices);
                if (why.empty() && (d.indices.componentType == TINYGLTF_COMPONENT_TYPE_BYTE ||
                                    d.indices.componentType == TINYGLTF_COMPONENT_TYPE_SHORT ||
                                    d.indices.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT))
                    why = "accessor " + std::to_string(primitive.indices) + " gives indices that are not unsigned integers.";
            }
            if (!why.empty()) return name + ": " + why;
            if ((d.hasNormals && d.normals.count != d.positions.count) ||
                (d.hasTexCoords && d.texCoords.count != d.positions.count))
                return name + ": its attributes differ in number.";
            d.part = primitive.material;
            d.triangles = trianglesOf(d.mode, d.indexed ? d.indices.count : d.positions.count);
            triangles += d.triangles;
            if (d.triangles > 0) draws.push_back(d);
        }
    }
    return std::string();
}

// The normal transform: the inverse transpose of the upper 3 x 3 part, as its cofactors (the
// inverse transpose times the determinant) with the determinant's sign, so that a singular
// transform still gives directions.
void normalMatrix(const Mat4& m, double out[9], double& determinant)
{
    auto a = [&](int r, int c) { return m.At(r, c); };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            out[3 * r + c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
        }
    determinant = a(0, 0) * out[0] + a(0, 1) * out[1] + a(0, 2) * out[2];
    if (determinant < 0.0)
        for (int k = 0; k < 9; ++k) out[k] = -out[k];
}

// Appends the draw's vertices and triangles to the model; empty when sound, else why not.
std::string emitDraw(const Draw& d, const Mat4& world, LoadedModel& model)
{
    // The triangles as vertex numbers of the primitive's accessors; a strip's odd triangles
    // turned back to the list's winding, a fan's around its first corner.
    std::vector<uint32_t> corners;
    corners.reserve(3 * d.triangles);
    for (size_t t = 0; t < d.triangles; ++t) {
        size_t k[3] = {3 * t, 3 * t + 1, 3 * t + 2};
        if (d.mode == TINYGLTF_MODE_TRIANGLE_STRIP) {
            k[0] = t % 2 ? t + 1 : t, k[1] = t % 2 ? t : t + 1, k[2] = t + 2;
        } else if (d.mode == TINYGLTF_MODE_TRIANGLE_FAN) {
            k[0] = 0, k[1] = t + 1, k[2] = t + 2;
        }
        for (size_t c : k) {
            const size_t v = d.indexed ? indexAt(d.indices, c) : c;
            if (v >= d.positions.count)
                return "mesh " + std::to_string(d.mesh) + ", primitive " + std::to_string(d.primitive) +
                       ": an index refers to a vertex it does not have.";
            corners.push_back(uint32_t(v));
        }
    }
    double nm[9], determinant;
    normalMatrix(world, nm, determinant);
    if (determinant < 0.0)  // a mirror turns the winding over
        for (size_t t = 0; t + 2 < corners.size(); t += 3) std::swap(corners[t + 1], corners[t + 2]);

    // The vertices the triangles use: all of the accessor's when it has no more than corners,
    // else only those used, so that the mesh never outgrows its triangles.
    std::vector<uint32_t> used;
    const bool all = d.positions.count <= corners.size();
    if (!all) {
        used = corners;
        std::sort(used.begin(), used.end());
        used.erase(std::unique(used.begin(), used.end()), used.end());
    }
    const size_t count = all ? d.positions.count : used.size();
    const size_t base = model.vertices.size() / 8;
    model.vertices.resize(model.vertices.size() + 8 * count);
    float* out = model.vertices.data() + 8 * base;
    for (size_t k = 0; k < count; ++k, out += 8) {
        const size_t v = all ? k : used[k];
        const double p[3] = {componentAt(d.positions, v, 0), componentAt(d.positions, v, 1),
                             componentAt(d.positions, v, 2)};
        for (int r = 0; r < 3; ++r)
            out[r] = float(world.At(r, 0) * p[0] + world.At(r, 1) * p[1] + world.At(r, 2) * p[2] + world.At(r, 3));
        out[3] = out[4] = out[5] = 0.0f;
        if (d.hasNormals) {
            const double n[3] = {componentAt(d.normals, v, 0), componentAt(d.normals, v, 1),
                                 componentAt(d.normals, v, 2)};
            for (int r = 0; r < 3; ++r) out[3 + r] = float(nm[3 * r] * n[0] + nm[3 * r + 1] * n[1] + nm[3 * r + 2] * n[2]);
            unitNormalOrUp(out + 3);
        }
        // glTF's texture coordinates start at the picture's top; the demo's at its bottom.
        out[6] = d.hasTexCoords ? componentAt(d.texCoords, v, 0) : 0.0f;
        out[7] = d.hasTexCoords ? 1.0f - componentAt(d.texCoords, v, 1) : 0.0f;
    }
    const size_t firstIndex = model.indices.size();
    for (uint32_t c : corners) {
        const size_t local = all ? c : size_t(std::lower_bound(used.begin(), used.end(), c) - used.begin());
        model.indices.push_back(unsigned(base + local));
    }
    if (!d.hasNormals) {
        // Smooth normals: the sum of the (area-weighted) normals of the triangles around each
        // vertex, as placed and wound.
        float* v = model.vertices.data();
        for (size_t k = firstIndex; k + 2 < model.indices.size(); k += 3) {
            const float* a = v + 8 * size_t(model.indices[k]);
            const float* b = v + 8 * size_t(model.indices[k + 1]);
            const float* c = v + 8 * size_t(model.indices[k + 2]);
            const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const float w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            const float n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
            for (size_t j = 0; j < 3; ++j)
                for (int e = 0; e < 3; ++e) v[8 * size_t(model.indices[k + j]) + 3 + size_t(e)] += n[e];
        }
        for (size_t k = base; k < base + count; ++k) unitNormalOrUp(v + 8 * k + 3);
    }
    return std::string();
}

} // namespace

LoadedModel readGltfModel(const std::string& path, const phMaterialData& fallbackMaterial)
{
    LoadedModel model;
    const std::string fileName = displayName(path);
    tinygltf::Model gltf;
    std::string why = loadWithTinygltf(path, gltf, model.warnings);
    if (why == "\n") {
        model.message = "Unable to open file: " + fileName;
        return model;
    }
    if (!why.empty()) return refused(std::move(model), fileName, why);

    std::vector<PlacedMesh> placed;
    why = placeMeshes(gltf, placed);
    if (!why.empty()) return refused(std::move(model), fileName, why);
    std::vector<Draw> draws;
    size_t triangles = 0, skipped[2] = {0, 0};
    why = checkDraws(gltf, placed, draws, triangles, skipped);
    if (!why.empty()) return refused(std::move(model), fileName, why);
    if (triangles > size_t(maxModelTriangles))
        return refused(std::move(model), fileName,
                       std::to_string(triangles) + " triangles, more than the " + std::to_string(maxModelTriangles) +
                           " a model may have.");
    if (skipped[0])
        model.warnings.push_back(fileName + ": " + std::to_string(skipped[0]) +
                                 (skipped[0] == 1 ? " primitive of points or lines is" : " primitives of points or lines are") +
                                 " not drawn.");
    if (skipped[1])
        model.warnings.push_back(fileName + ": " + std::to_string(skipped[1]) +
                                 (skipped[1] == 1 ? " primitive without positions is" : " primitives without positions are") +
                                 " not drawn.");
    if (draws.empty()) return refused(std::move(model), fileName, "it has no triangles to draw.");

    // Parts in the order the nodes first use their materials; the draws of each together.
    std::vector<int> partOfMaterial(gltf.materials.size() + 1, -1);  // the last: no material
    std::vector<int> materialOfPart;
    for (Draw& d : draws) {
        int& part = partOfMaterial[d.part < 0 ? gltf.materials.size() : size_t(d.part)];
        if (part < 0) {
            part = int(materialOfPart.size());
            materialOfPart.push_back(d.part);
        }
        d.part = part;
    }
    std::stable_sort(draws.begin(), draws.end(), [](const Draw& a, const Draw& b) { return a.part < b.part; });

    model.indices.reserve(3 * triangles);
    bool everyNormal = true, anyTexCoord = false;
    const std::string folder = folderOf(path);
    for (size_t k = 0; k < draws.size(); ++k) {
        const Draw& d = draws[k];
        if (k == 0 || draws[k - 1].part != d.part) {
            model.parts.push_back(partOf(gltf, materialOfPart[size_t(d.part)], fallbackMaterial, folder, fileName,
                                         model.warnings));
            model.parts.back().firstIndex = model.indices.size();
        }
        why = emitDraw(d, placed[d.placed].world, model);
        if (!why.empty()) return refused(std::move(model), fileName, why);
        model.parts.back().indexCount = model.indices.size() - model.parts.back().firstIndex;
        everyNormal &= d.hasNormals;
        anyTexCoord |= d.hasTexCoords;
    }

    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (size_t k = 0; k < model.vertices.size(); k += 8)
        for (int d = 0; d < 3; ++d) {
            const double v = model.vertices[k + size_t(d)];
            if (!std::isfinite(v))
                return refused(std::move(model), fileName, "a vertex position is not a finite number.");
            lo[d] = std::fmin(lo[d], v);
            hi[d] = std::fmax(hi[d], v);
        }
    model.boundsMin = Vec3(lo[0], lo[1], lo[2]);
    model.boundsMax = Vec3(hi[0], hi[1], hi[2]);
    model.placement = modelPlacement(model.boundsMin, model.boundsMax);
    model.fileNormals = everyNormal;
    model.fileTexCoords = anyTexCoord;
    // A file of many broken materials says so in a few lines, not one a part.
    const size_t maxWarnings = 10;
    if (model.warnings.size() > maxWarnings) {
        const size_t more = model.warnings.size() - (maxWarnings - 1);
        model.warnings.resize(maxWarnings - 1);
        model.warnings.push_back(fileName + ": and " + std::to_string(more) + " more warnings like these.");
    }
    model.ok = true;
    return model;
}
