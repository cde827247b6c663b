// A summed normal made unit length, as both model readers make their smooth normals.
#pragma once

#include <cmath>

// n made unit length; a sum of no length, or one too large for a float (coordinates near
// the float's limits), points up (0, 1, 0) instead of becoming NaN.
inline void unitNormalOrUp(float n[3])
{
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (length > 0.0f && std::isfinite(length)) {
        for (int d = 0; d < 3; ++d) n[d] /= length;
    } else {
        n[0] = 0.0f, n[1] = 1.0f, n[2] = 0.0f;
    }
}
