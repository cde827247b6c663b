// CornerVertices: the vertices of a mesh, one per distinct corner of its faces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <tiny_obj_loader.h>

// The mesh's vertices: one per distinct (position, normal, texture coordinate) corner, in the
// order of their first use. An open-addressing hash table finds a corner's vertex; each slot
// holds the corner with its vertex number, so that a look-up reads one place in memory. The
// table grows to keep at most half its slots used.
class CornerVertices {
public:
    explicit CornerVertices(size_t expected)
    {
        size_t slots = 16;
        while (slots < 2 * expected) slots *= 2;
        table.assign(slots, Slot{});
        corners.reserve(expected);
    }
    // The vertex number of corner i, a new one the first time i is seen.
    unsigned int VertexOf(const tinyobj::index_t& i)
    {
        const size_t mask = table.size() - 1;
        size_t slot = hash(i) & mask;
        for (; table[slot].vertex >= 0; slot = (slot + 1) & mask) {
            const Slot& s = table[slot];
            if (s.v == i.vertex_index && s.vn == i.normal_index && s.vt == i.texcoord_index)
                return unsigned(s.vertex);
        }
        const int vertex = int(corners.size());
        corners.push_back(i);
        if (2 * corners.size() > table.size()) grow();
        else table[slot] = Slot{i.vertex_index, i.normal_index, i.texcoord_index, vertex};
        return unsigned(vertex);
    }
    // The corner of each vertex, by vertex number.
    std::vector<tinyobj::index_t> corners;

private:
    struct Slot {
        int v = 0, vn = 0, vt = 0;
        int vertex = -1;  // -1: free
    };
    static size_t hash(const tinyobj::index_t& k)
    {
        uint64_t h = uint64_t(uint32_t(k.vertex_index)) * 0x9E3779B97F4A7C15ull;
        h ^= (uint64_t(uint32_t(k.normal_index)) + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        h ^= (uint64_t(uint32_t(k.texcoord_index)) + 0x85EBCA77C2B2AE63ull) * 0x165667B19E3779F9ull;
        return size_t(h ^ (h >> 29));
    }
    // Twice the slots, every corner placed again.
    void grow()
    {
        table.assign(2 * table.size(), Slot{});
        const size_t mask = table.size() - 1;
        for (size_t v = 0; v < corners.size(); ++v) {
            const tinyobj::index_t& c = corners[v];
            size_t slot = hash(c) & mask;
            while (table[slot].vertex >= 0) slot = (slot + 1) & mask;
            table[slot] = Slot{c.vertex_index, c.normal_index, c.texcoord_index, int(v)};
        }
    }
    std::vector<Slot> table;
};
