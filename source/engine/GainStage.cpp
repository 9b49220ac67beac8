#include "GainStage.h"

#include "OnePole.h"

#include <algorithm>
#include <cmath>

namespace jittle
{

void GainStage::process(float& left, float& right, float gateOpen, float gateAmount, float pumpAmount,
                        float beatPhase, SketchMode sketchMode, float sketchAmount, float sketchHeight,
                        float gainCoefficient, float& level)
{
    float target = 1.0f - (1.0f - gateOpen) * gateAmount;

    if (pumpAmount > 0.0f)
    {
        // 1 - 0.94 p (1 - b)^2.5: deepest on the quarter note, recovering to 1 by the next one.
        const float rest = 1.0f - beatPhase;
        target *= 1.0f - std::sqrt(rest) * (pumpAmount * 0.94f * rest * rest);
    }

    if (sketchMode == SketchMode::volume && sketchAmount > 0.0f)
        target *= 1.0f - sketchAmount * sketchHeight;

    // smoothTowards also snaps when float rounding stalls the step, so an exact 1 (needed to idle) is
    // reached.
    smoothTowards(duckGain, target, gainCoefficient);

    left *= duckGain;
    right *= duckGain;
    level = std::max(level, 1.0f - duckGain);
}

} // namespace jittle
