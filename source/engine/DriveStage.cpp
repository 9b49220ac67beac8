#include "DriveStage.h"

#include "MixRamp.h"

#include <algorithm>
#include <cmath>

namespace jittle
{

void DriveStage::reset()
{
    mix = 0.0f;
    toneLeft = 0.0f;
    toneRight = 0.0f;
}

void DriveStage::process(float& left, float& right, float driveAmount, float stepPhase, float toneCoefficient,
                         int fadeLength, float& level)
{
    rampMix(mix, driveAmount > 0.0f, fadeLength);

    if (mix == 0.0f)
    {
        toneLeft = 0.0f;
        toneRight = 0.0f;
        return;
    }

    // Full strength at the step start, easing to 0.3 of the amount by its end.
    const float rest = 1.0f - stepPhase;
    const float strength = (rest * 0.7f * rest + 0.3f) * driveAmount;
    const float preGain = strength * 15.0f + 1.0f;
    const float makeUp = 1.0f / std::pow(preGain, 0.78f);

    const float saturatedLeft = std::tanh(preGain * left) * makeUp;
    const float saturatedRight = std::tanh(preGain * right) * makeUp;

    toneLeft += (saturatedLeft - toneLeft) * toneCoefficient;
    toneRight += (saturatedRight - toneRight) * toneCoefficient;

    level = std::max(level, strength * 0.7f);

    // The harder the drive, the more of its low-passed copy replaces it, taming the fizz.
    const float darken = strength * 0.55f;
    const float drivenLeft = saturatedLeft + (toneLeft - saturatedLeft) * darken;
    const float drivenRight = saturatedRight + (toneRight - saturatedRight) * darken;

    left += (drivenLeft - left) * mix;
    right += (drivenRight - right) * mix;
}

} // namespace jittle
