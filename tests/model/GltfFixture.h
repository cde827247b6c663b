// Small glTF models built in the tests: a JSON description and its binary buffer, written as
// a .gltf with a .bin beside it, as a .gltf with the buffer in a data URI, or as a .glb.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gltffixture {

using json = nlohmann::json;

struct Fixture {
    json gltf;
    std::string bin;
};

inline void appendFloats(std::string& bin, const std::vector<float>& values)
{
    bin.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(float));
}

// A buffer view and a tightly packed accessor over bytes appended to the buffer (padded to 4).
inline int addAccessor(Fixture& f, const std::string& bytes, int componentType, size_t count, const char* type)
{
    const size_t offset = f.bin.size();
    f.bin += bytes;
    while (f.bin.size() % 4) f.bin += '\0';
    f.gltf["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes.size()}});
    f.gltf["accessors"].push_back({{"bufferView", f.gltf["bufferViews"].size() - 1},
                                   {"componentType", componentType},
                                   {"count", count},
                                   {"type", type}});
    f.gltf["buffers"][0]["byteLength"] = f.bin.size();
    return int(f.gltf["accessors"].size() - 1);
}

inline int addFloats(Fixture& f, const std::vector<float>& values, const char* type, size_t perElement)
{
    std::string bytes;
    appendFloats(bytes, values);
    return addAccessor(f, bytes, 5126, values.size() / perElement, type);
}

inline int addIndices(Fixture& f, const std::vector<uint16_t>& indices)
{
    const std::string bytes(reinterpret_cast<const char*>(indices.data()), indices.size() * 2);
    return addAccessor(f, bytes, 5123, indices.size(), "SCALAR");
}

// One triangle in the xy plane, counter-clockwise seen from +z: positions (0,0,0), (1,0,0),
// (0,1,0), normals given (else none), texture coordinates (0,0), (1,0), (0,1), indices 0 1 2;
// one node places it. Accessors 0 to 3: positions, normals, texture coordinates, indices
// (without normals: 0 positions, 1 texture coordinates, 2 indices).
inline Fixture triangle(const std::vector<float>& normals = {0, 0, 1, 0, 0, 1, 0, 0, 1})
{
    Fixture f;
    f.gltf = {{"asset", {{"version", "2.0"}}},
              {"scene", 0},
              {"scenes", json::array({{{"nodes", {0}}}})},
              {"nodes", json::array({{{"mesh", 0}}})},
              {"buffers", json::array({json::object()})}};
    json attributes;
    attributes["POSITION"] = addFloats(f, {0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3", 3);
    if (!normals.empty()) attributes["NORMAL"] = addFloats(f, normals, "VEC3", 3);
    attributes["TEXCOORD_0"] = addFloats(f, {0, 0, 1, 0, 0, 1}, "VEC2", 2);
    const int indices = addIndices(f, {0, 1, 2});
    f.gltf["meshes"] = json::array({{{"primitives", json::array({{{"attributes", attributes}, {"indices", indices}}})}}});
    return f;
}

inline std::string base64(const std::string& bytes)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) n |= uint8_t(bytes[i + 2]);
        out += digits[n >> 18 & 63];
        out += digits[n >> 12 & 63];
        out += i + 1 < bytes.size() ? digits[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

inline void append32(std::string& out, uint32_t v)
{
    for (int k = 0; k < 4; ++k) out += char(v >> (8 * k) & 0xff);
}

// The .glb file: header, JSON chunk (padded with spaces), BIN chunk (padded with zeros).
inline std::string glb(const Fixture& f)
{
    std::string text = f.gltf.dump();
    while (text.size() % 4) text += ' ';
    std::string bin = f.bin;
    while (bin.size() % 4) bin += '\0';
    std::string out = "glTF";
    append32(out, 2);
    append32(out, uint32_t(12 + 8 + text.size() + (bin.empty() ? 0 : 8 + bin.size())));
    append32(out, uint32_t(text.size()));
    append32(out, 0x4E4F534A);
    out += text;
    if (!bin.empty()) {
        append32(out, uint32_t(bin.size()));
        append32(out, 0x004E4942);
        out += bin;
    }
    return out;
}

// The .gltf text with its buffer named binName, or in a data URI when binName is empty.
inline std::string text(Fixture f, const std::string& binName)
{
    f.gltf["buffers"][0]["uri"] =
        binName.empty() ? "data:application/octet-stream;base64," + base64(f.bin) : binName;
    return f.gltf.dump();
}

// The bytes of a 1 x 1 PNG picture (one red pixel).
inline std::string redPixelPng()
{
    static const unsigned char png[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53,
        0xde, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00,
        0x00, 0x03, 0x01, 0x01, 0x00, 0xc9, 0xfe, 0x92, 0xef, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e,
        0x44, 0xae, 0x42, 0x60, 0x82};
    return std::string(reinterpret_cast<const char*>(png), sizeof png);
}

} // namespace gltffixture
