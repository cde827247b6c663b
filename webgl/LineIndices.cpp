// edgeLines: the edges of indexed triangle lists and strips as line index pairs.
#include "webgl/LineIndices.h"

#include <cstddef>

// Steps through the indices three at a time for a list, or one at a time for a strip, and closes
// each triangle into three index pairs.
std::vector<unsigned> edgeLines(unsigned mode, const unsigned* indices, int count)
{
    std::vector<unsigned> lines;
    if (!indices || count < 3) return lines;
    auto addTriangle = [&](unsigned a, unsigned b, unsigned c) {
        lines.insert(lines.end(), {a, b, b, c, c, a});
    };
    if (mode == lineIndicesTriangles) {
        // Dividing before multiplying leaves out a partial triangle: 7 indices reserve 2 * 6 = 12.
        lines.reserve(static_cast<std::size_t>(count / 3) * 6);
        for (int i = 0; i + 2 < count; i += 3)
            addTriangle(indices[i], indices[i + 1], indices[i + 2]);
    } else if (mode == lineIndicesTriangleStrip) {
        lines.reserve(static_cast<std::size_t>(count - 2) * 6);
        // Alternate strip triangles keep their reversed winding, which lines do not show; 5
        // indices give 3 triangles, so 18 line indices.
        for (int i = 0; i + 2 < count; ++i)
            addTriangle(indices[i], indices[i + 1], indices[i + 2]);
    }
    return lines;
}
