// modelPlacement: a model scaled and moved to stand in its box on the floor.
#include "model/LoadedModel.h"

#include <cmath>

Mat4 modelPlacement(const Vec3& boundsMin, const Vec3& boundsMax)
{
    const double extent = std::fmax(boundsMax.x - boundsMin.x,
                                    std::fmax(boundsMax.y - boundsMin.y, boundsMax.z - boundsMin.z));
    const double scale = extent > 0.0 ? modelBoxSize / extent : 1.0;
    Mat4 m;
    m.SetIdentity();
    m.Translate(-scale * 0.5 * (boundsMin.x + boundsMax.x), -scale * boundsMin.y,
                -scale * 0.5 * (boundsMin.z + boundsMax.z));
    m.Scale(scale);
    return m;
}
