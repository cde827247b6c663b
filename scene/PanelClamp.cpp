// Limits of the values the lighting panel may put into the lighting records.
#include "scene/PanelClamp.h"

#include <algorithm>
#include <cmath>

#include "math/Pi.h"

namespace {

// The clamp runs in double and is narrowed at the end. The limits and the previous value come in
// as floats, so the narrowing cannot move the result out of the range.
float clampFloat(float x, float lo, float hi, float previous)
{
    return static_cast<float>(panelClamp(x, lo, hi, previous));
}

// Each component falls back on its own: with limits 0 and 1, typed (NaN, 2, 0.5) over previous
// (0.3, 0.3, 0.3) gives (0.3, 1, 0.5).
Vec3 clampEach(const Vec3& typed, const Vec3& previous, double lo, double hi)
{
    return Vec3(panelClamp(typed.x, lo, hi, previous.x), panelClamp(typed.y, lo, hi, previous.y),
                panelClamp(typed.z, lo, hi, previous.z));
}

}  // namespace

double panelClamp(double x, double lo, double hi, double previous)
{
    // NaN has to be caught first: its comparisons are false, so max and min below would hand it on
    // unchanged.
    if (std::isnan(x)) return previous;
    return std::min(std::max(x, lo), hi);
}

Vec3 panelClampColour(const Vec3& typed, const Vec3& previous)
{
    return clampEach(typed, previous, 0.0, 1.0);
}

Vec3 panelClampPosition(const Vec3& typed, const Vec3& previous)
{
    return clampEach(typed, previous, -panelPositionLimit, panelPositionLimit);
}

double panelClampModelPosition(double typed, double previous)
{
    return panelClamp(typed, -panelModelPositionLimit, panelModelPositionLimit, previous);
}

Vec3 panelClampDirection(const Vec3& typed, const Vec3& previous)
{
    const Vec3 d = clampEach(typed, previous, -1.0, 1.0);
    // The length is tested after the clamp, so (0, -3, 0) is kept as (0, -1, 0), while (0.0005, 0,
    // 0) gives the previous direction whole. The result is not normalized.
    return d.Length() < panelMinDirectionLength ? previous : d;
}

PanelAttenuation panelClampAttenuation(const PanelAttenuation& typed,
                                       const PanelAttenuation& previous)
{
    // The previous values are held to the ranges first, so that a NaN cannot bring back an
    // out-of-range one (a setup's defaults, say).
    const auto constant = [](float c, float before) {
        return clampFloat(c, panelMinConstantAttenuation, panelMaxAttenuation, before);
    };
    const auto factor = [](float x, float before) {
        return clampFloat(x, 0.0f, panelMaxAttenuation, before);
    };
    // The fallbacks 1, 0, 0 count only where the previous value is itself NaN. A previous constant
    // of 0 becomes panelMinConstantAttenuation here, and that is what a typed NaN then keeps.
    const float constantBefore = constant(previous.constant, 1.0f);
    const float linearBefore = factor(previous.linear, 0.0f);
    const float quadraticBefore = factor(previous.quadratic, 0.0f);
    return PanelAttenuation{constant(typed.constant, constantBefore),
                            factor(typed.linear, linearBefore),
                            factor(typed.quadratic, quadraticBefore)};
}

float panelClampExponent(float typed, float previous)
{
    return clampFloat(typed, 0.0f, panelMaxExponent, previous);
}

double panelClampSpotCutoffDegrees(double typed, double previous)
{
    return panelClamp(typed, 0.0, panelMaxSpotCutoffDegrees, previous);
}

float panelSpotCosCutoff(double degrees)
{
    return static_cast<float>(std::cos(degrees * pi / 180.0));
}

double panelSpotCutoffDegrees(float cosCutoff)
{
    // The cosine is held to [-1, 1] because acos gives NaN outside it, which a float rounded just
    // past 1 would reach. 0.5 gives 60 degrees.
    return std::acos(std::min(std::max(static_cast<double>(cosCutoff), -1.0), 1.0)) * 180.0 / pi;
}
