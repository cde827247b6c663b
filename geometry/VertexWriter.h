// The writer of interleaved vertex records: position, normal and texture coordinates.
#pragma once

#include <cstddef>

// Writes vertex records into an interleaved float array: the position always, the normal and
// the texture coordinates where their offsets (counted in floats) are not negative.
class VertexWriter {
public:
    VertexWriter(float* vertices, int positionOffset, int normalOffset, int texCoordOffset,
                 int strideFloats)
        : vertices(vertices), position(positionOffset), normal(normalOffset),
          texCoord(texCoordOffset), stride(strideFloats)
    {
    }

    bool Textured() const { return texCoord >= 0; }

    void Put(int v, float px, float py, float pz, float nx, float ny, float nz, float s,
             float t) const
    {
        float* record = vertices + static_cast<size_t>(v) * static_cast<size_t>(stride);
        record[position] = px;
        record[position + 1] = py;
        record[position + 2] = pz;
        if (normal >= 0) {
            record[normal] = nx;
            record[normal + 1] = ny;
            record[normal + 2] = nz;
        }
        if (texCoord >= 0) {
            record[texCoord] = s;
            record[texCoord + 1] = t;
        }
    }

private:
    float* vertices;
    int position, normal, texCoord, stride;
};
