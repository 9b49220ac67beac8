#pragma once

#include <algorithm>

namespace jittle
{

// The mix sits at the end its ramp heads for, where rampMix leaves it: as long as the stage stays wanted
// (or unwanted), the ramp can be left out.
inline bool mixIsSteady(float mix, bool wanted)
{
    return mix == (wanted ? 1.0f : 0.0f);
}

// The linear on/off ramp of a stage's mix: one fadeLength-th per sample toward 1 while the stage is
// wanted, toward 0 otherwise, so switching an effect never clicks.
inline void rampMix(float& mix, bool wanted, int fadeLength)
{
    if (mix == (wanted ? 1.0f : 0.0f))
        return; // at the end it is heading for, where the clamp would hold it
    const float step = 1.0f / static_cast<float>(fadeLength);
    mix = std::min(std::max(wanted ? mix + step : mix - step, 0.0f), 1.0f);
}

} // namespace jittle
