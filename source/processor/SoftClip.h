#pragma once

#include <cmath>

// Passes |y| <= 0.8 untouched and bends anything louder smoothly toward 1.0, never beyond it.
inline float softClip(float y)
{
    constexpr float threshold = 0.8f;
    constexpr float knee = 1.0f - threshold; // 0.199999988f in single precision
    const float magnitude = std::fabs(y);
    if (magnitude <= threshold)
        return y;
    const float bent = threshold + knee * std::tanh((magnitude - threshold) / knee);
    return std::copysign(bent, y);
}
