#pragma once

#include <cmath>

// Passes |y| <= 0.8 untouched and bends anything louder smoothly toward 1.0, never beyond it.
// A NaN comes out as 0.
inline float softClip(float y)
{
    constexpr float threshold = 0.8f;
    constexpr float knee = 1.0f - threshold; // 0.199999988f in single precision
    const float magnitude = std::fabs(y);
    if (magnitude <= threshold)
        return y;
    // A NaN (a stage overflowed by absurd input) leaves as silence rather than reaching the host.
    if (!(magnitude > threshold))
        return 0.0f;
    const float bent = threshold + knee * std::tanh((magnitude - threshold) / knee);
    return std::copysign(bent, y);
}
