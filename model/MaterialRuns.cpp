// MaterialRuns and groupByMaterial: a counting sort of the stretches by material.
#include "model/MaterialRuns.h"

#include <algorithm>

// Gathers a mesh's stretches of faces by material, then sorts the index list by them. Use only
// notes a name; Face numbers it once a face takes it, so a name no face uses gets no range.
// groupByMaterial must come after the last face, since the final stretch runs to the end of
// indices.
void MaterialRuns::Use(const std::string& name)
{
    if (!changed && name == names[current]) return;
    pending = name;
    changed = true;
}

void MaterialRuns::Face(size_t firstIndex)
{
    if (changed) {
        const auto found = byName.emplace(pending, int(names.size()));
        if (found.second) names.push_back(pending);
        current = unsigned(found.first->second);
        changed = false;
    }
    // A name switched away from and back before any face gets its old number again, so the stretch
    // goes on unbroken.
    if (runs.empty() || runs.back().material != current) runs.push_back({current, firstIndex});
}

std::vector<MaterialRange> groupByMaterial(const MaterialRuns& materialRuns, std::vector<unsigned int>& indices)
{
    const std::vector<MaterialRun>& runs = materialRuns.runs;
    std::vector<MaterialRange> ranges(materialRuns.names.size());
    for (size_t m = 0; m < ranges.size(); ++m) ranges[m].material = unsigned(m);
    const auto runEnd = [&](size_t r) { return r + 1 < runs.size() ? runs[r + 1].firstIndex : indices.size(); };
    for (size_t r = 0; r < runs.size(); ++r) ranges[runs[r].material].indexCount += runEnd(r) - runs[r].firstIndex;
    size_t first = 0;
    for (MaterialRange& range : ranges) {
        range.firstIndex = first;
        first += range.indexCount;
    }
    // Materials are numbered in the order of first use: with one stretch each, the stretches
    // are already in range order.
    if (runs.size() == ranges.size()) return ranges;

    std::vector<unsigned int> grouped(indices.size());
    std::vector<size_t> next(ranges.size());
    for (size_t m = 0; m < ranges.size(); ++m) next[m] = ranges[m].firstIndex;
    // With A at 0, B at 6, A at 9 and 12 indices, A's range is 0 to 9 and B's 9 to 12; the second
    // A stretch lands at 6, where next stood after the first.
    for (size_t r = 0; r < runs.size(); ++r) {
        const size_t begin = runs[r].firstIndex, end = runEnd(r);
        std::copy(indices.begin() + long(begin), indices.begin() + long(end), grouped.begin() + long(next[runs[r].material]));
        next[runs[r].material] += end - begin;
    }
    indices.swap(grouped);
    return ranges;
}
