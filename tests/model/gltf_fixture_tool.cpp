// gltf_fixture_tool FILE.glb: writes a box from (-1, 0, -1) to (1, 2, 1) as a binary glTF,
// four corners a face with the face's normal, in one red material that has no specular
// highlight (metallic 1, roughness 1), for the end-to-end test of a glTF model drawn.
#include "tests/model/GltfFixture.h"

#include <cstdio>

using namespace gltffixture;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.glb\n", argv[0]);
        return 2;
    }
    // Each face: its normal and two edges from its first corner, counter-clockwise seen from outside.
    struct Face {
        float normal[3], corner[3], u[3], v[3];
    };
    const Face faces[6] = {
        {{0, 0, 1}, {-1, 0, 1}, {2, 0, 0}, {0, 2, 0}},    {{0, 0, -1}, {1, 0, -1}, {-2, 0, 0}, {0, 2, 0}},
        {{1, 0, 0}, {1, 0, 1}, {0, 0, -2}, {0, 2, 0}},    {{-1, 0, 0}, {-1, 0, -1}, {0, 0, 2}, {0, 2, 0}},
        {{0, 1, 0}, {-1, 2, 1}, {2, 0, 0}, {0, 0, -2}},   {{0, -1, 0}, {-1, 0, -1}, {2, 0, 0}, {0, 0, 2}},
    };
    std::vector<float> positions, normals;
    std::vector<uint16_t> indices;
    for (const Face& f : faces) {
        const uint16_t first = uint16_t(positions.size() / 3);
        const float steps[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto& s : steps)
            for (int d = 0; d < 3; ++d) {
                positions.push_back(f.corner[d] + s[0] * f.u[d] + s[1] * f.v[d]);
                normals.push_back(f.normal[d]);
            }
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(uint16_t(first + k));
    }
    Fixture box;
    box.gltf = {{"asset", {{"version", "2.0"}}},
                {"scene", 0},
                {"scenes", json::array({{{"nodes", {0}}}})},
                {"nodes", json::array({{{"mesh", 0}}})},
                {"buffers", json::array({json::object()})},
                {"materials", json::array({{{"name", "red"},
                                            {"pbrMetallicRoughness",
                                             {{"baseColorFactor", {1, 0, 0, 1}}, {"metallicFactor", 1}, {"roughnessFactor", 1}}}}})}};
    json attributes;
    attributes["POSITION"] = addFloats(box, positions, "VEC3", 3);
    attributes["NORMAL"] = addFloats(box, normals, "VEC3", 3);
    const int indexAccessor = addIndices(box, indices);
    box.gltf["meshes"] = json::array(
        {{{"primitives", json::array({{{"attributes", attributes}, {"indices", indexAccessor}, {"material", 0}}})}}});
    const std::string bytes = glb(box);
    FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
