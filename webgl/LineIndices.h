// Line lists that draw the edges of indexed triangles, for wireframe without glPolygonMode.
#pragma once

#include <vector>

// Mode values as OpenGL numbers them.
constexpr unsigned lineIndicesTriangles = 0x0004;      // GL_TRIANGLES
constexpr unsigned lineIndicesTriangleStrip = 0x0005;  // GL_TRIANGLE_STRIP

// The index pairs of every edge of the triangles that `count` indices starting at
// `indices` make in `mode` (GL_TRIANGLES or GL_TRIANGLE_STRIP), in drawing order: the same
// edges that a polygon mode of lines draws. Shared edges appear once per triangle, as there.
// Incomplete trailing triangles add nothing; any other mode gives an empty list.
std::vector<unsigned> edgeLines(unsigned mode, const unsigned* indices, int count);
