#include "FilterStage.h"

#include "FastMath.h"

#include <algorithm>
#include <cmath>

namespace jittle
{

void FilterStage::reset()
{
    cutoffPosition = 1.0f;
    mix = 0.0f;
    leftState = {};
    rightState = {};
    gains = {};
    countdown = 0;
}

void FilterStage::clearNonFiniteState()
{
    if (!std::isfinite(leftState.s1) || !std::isfinite(leftState.s2) || !std::isfinite(rightState.s1) ||
        !std::isfinite(rightState.s2))
    {
        leftState = {};
        rightState = {};
    }
}

FilterStage::Coefficients FilterStage::coefficientsFor(float cutoffPosition, double sampleRate)
{
    // 95^c as 2^(c log2 95) and the tangent from the quadrant kernels: both far closer than g's float
    // step, so g is the float the library calls give or its neighbour.
    constexpr double log2Of95 = 6.5698556083309478417;
    const double c = cutoffPosition;
    const double cutoffHz = std::min(190.0 * exp2Of(c * log2Of95), 0.45 * sampleRate);
    const auto g = static_cast<float>(tanOfQuadrantAngle(cutoffHz * 3.14159265358979 / sampleRate));
    const float k = 1.0f / ((1.0f - cutoffPosition) * 1.9f + 0.8f); // Q 0.8 open, 2.7 closed
    const float a1 = 1.0f / (1.0f + g * (g + k));
    const float a2 = g * a1;
    return {g, k, a1, a2, g * a2};
}

} // namespace jittle
