#include "SketchModulation.h"

#include "Effect.h"

#include <algorithm>
#include <cmath>

namespace jittle
{

void SketchModulation::reset(int fadeLength)
{
    sketchHeight = 0.0f;
    sketchDelay = 0.0;
    previousDelay = 0.0;
    delayFade = fadeLength;
    stepOutput = -1;
}

void SketchModulation::onSixteenth(int64_t sixteenthIndex, const float (&heights)[16], SketchMode mode,
                                   float blockAmount, bool anyActive, double sixteenthLength)
{
    // Non-negative remainder, so the pre-roll (negative sixteenths) walks the bar backwards from 15.
    const int step = static_cast<int>(((sixteenthIndex % 16) + 16) % 16);
    stepOutput = anyActive ? step : -1;

    // A NaN height counts as 0 rather than poisoning the gain, filter and delay.
    const float height = heights[step];
    sketchHeight = height >= 0.0f ? std::min(height, 1.0f) : 0.0f;

    if (mode == SketchMode::time)
    {
        // 0..4 whole sixteenths; std::round takes halves away from zero.
        const double target =
            isOn(blockAmount) ? std::round(static_cast<double>(sketchHeight) * 4.0) * sixteenthLength : 0.0;
        if (target != sketchDelay)
            changeDelay(target);
    }
    else if (sketchDelay != 0.0)
    {
        // VOL and FILTER do not delay: fade out whatever delay TIME left behind.
        changeDelay(0.0);
    }
}

void SketchModulation::changeDelay(double newDelay)
{
    previousDelay = sketchDelay;
    sketchDelay = newDelay;
    delayFade = 0;
}

} // namespace jittle
