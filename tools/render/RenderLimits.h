#pragma once

#include "engine/EffectEngine.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <limits>

// What the renderer accepts before it allocates anything: the sample rates audio interfaces run
// (the engine's highest rate is the top), and the longest render (input plus tail) one channel
// buffer holds, leaving the block arithmetic far from int overflow.
namespace render_limits
{
constexpr double lowestSampleRate = 8000.0;
constexpr double highestSampleRate = jittle::EffectEngine::maxSampleRate;
constexpr juce::int64 longestRender = std::numeric_limits<int>::max() / 2;

inline bool isRunnableSampleRate(double rate)
{
    return std::isfinite(rate) && rate >= lowestSampleRate && rate <= highestSampleRate;
}

// The first sample at or after a time, saturated at longestRender + 1 (past the end of any render)
// so that a far-off time never wraps round to an early position.
inline juce::int64 sampleAtOrAfter(double seconds, double sampleRate)
{
    const double position = std::ceil(seconds * sampleRate);
    if (!(position < static_cast<double>(longestRender)))
        return longestRender + 1;
    return static_cast<juce::int64>(std::max(0.0, position));
}
} // namespace render_limits
