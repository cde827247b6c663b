// splitFace: the triangles of one OBJ face, in time linear in its corners.
#pragma once

#include <cstddef>

#include <tiny_obj_loader.h>

// Calls triangle(a, b, c) for each triangle of a face of n corners (n >= 3), with a, b and c
// indices into corners, wound as the face is: a triangle as it is; a quad split along its
// shorter diagonal, 0-2 if it is shorter than 1-3 (as tinyobjloader splits one); a polygon
// of more corners as a fan from its first corner, n - 2 triangles. A fan covers a convex
// face, and any face whose every corner the first one sees; the triangles of another concave
// face reach over its outline. positions holds 3 floats a position.
template <class Triangle>
void splitFace(const float* positions, const tinyobj::index_t* corners, size_t n, Triangle triangle)
{
    if (n == 4) {
        const float* a = positions + 3 * corners[0].vertex_index;
        const float* b = positions + 3 * corners[1].vertex_index;
        const float* c = positions + 3 * corners[2].vertex_index;
        const float* d = positions + 3 * corners[3].vertex_index;
        const float e02[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const float e13[3] = {d[0] - b[0], d[1] - b[1], d[2] - b[2]};
        const float sqr02 = e02[0] * e02[0] + e02[1] * e02[1] + e02[2] * e02[2];
        const float sqr13 = e13[0] * e13[0] + e13[1] * e13[1] + e13[2] * e13[2];
        if (sqr02 < sqr13) {
            triangle(0, 1, 2);
            triangle(0, 2, 3);
        } else {
            triangle(0, 1, 3);
            triangle(1, 2, 3);
        }
        return;
    }
    for (size_t k = 1; k + 1 < n; ++k) triangle(0, k, k + 1);
}
