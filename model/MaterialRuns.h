// MaterialRuns: which material each stretch of a mesh's triangles uses, as a reader meets its
// faces, and the index list put in order so that each material's triangles are one range.
#pragma once

#include <cstddef>
#include <string>
#include <map>
#include <vector>

// One stretch of triangles with the same material: the material (an index into names) and the
// first of its indices. A stretch ends where the next one starts.
struct MaterialRun {
    unsigned material = 0;
    size_t firstIndex = 0;
};

class MaterialRuns {
public:
    // The material of the faces that follow (a usemtl line); "" before any.
    void Use(const std::string& name);
    // A face whose indices start at firstIndex, with the material last used.
    void Face(size_t firstIndex);

    // The materials in the order faces first use them.
    std::vector<std::string> names;
    std::vector<MaterialRun> runs;

private:
    std::map<std::string, int> byName;
    std::string pending;  // the name last used, until a face takes it
    bool changed = true;
    unsigned current = 0;
};

// One material's range of indices after grouping.
struct MaterialRange {
    unsigned material = 0;
    size_t firstIndex = 0, indexCount = 0;
};

// Moves whole triangles of indices so that each material's triangles are one range, in the
// order of names, keeping their order within a material; the ranges, one a material. A mesh
// whose materials each come in one stretch is left as it is; otherwise a second index list is
// made for the move (one counting pass, one copy: linear in the indices).
std::vector<MaterialRange> groupByMaterial(const MaterialRuns& runs, std::vector<unsigned int>& indices);
