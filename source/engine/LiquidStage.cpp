#include "LiquidStage.h"

#include "MixRamp.h"

#include <algorithm>
#include <cmath>

namespace jittle
{

namespace
{

// A fractional read position: the older of the two stored samples around it and the weight of the newer.
struct ReadPoint
{
    int64_t older;
    float weight;
};

// The point `delay` samples (fractional, >= 0) before writePos. The whole and fractional parts of the
// delay are split off in float, where both are exact, and only the whole part meets the 64-bit counter:
// forming writePos - delay in double would coarsen the fraction once the counter gets large.
ReadPoint readPointBehind(int64_t writePos, float delay)
{
    const float whole = std::floor(delay);
    const float fraction = delay - whole;

    ReadPoint point{writePos - static_cast<int64_t>(whole), 0.0f};
    if (fraction > 0.0f)
    {
        point.older -= 1;
        point.weight = static_cast<float>(1.0 - static_cast<double>(fraction));
    }
    return point;
}

float interpolate(float older, float newer, float weight)
{
    return older + (newer - older) * weight;
}

float sweepDelayMs(double cyclePhase)
{
    constexpr double twoPi = 6.28318530717958647692;
    return (0.5f - 0.5f * static_cast<float>(std::cos(twoPi * cyclePhase))) * 5.2f + 0.45f;
}

} // namespace

void LiquidStage::process(float& left, float& right, float liquidAmount, double stepPosition, int fadeLength,
                          double sampleRate, StereoRing& wetHistory, int64_t writePos)
{
    rampMix(mix, liquidAmount > 0.0f, fadeLength);

    float storeLeft = left;
    float storeRight = right;

    if (mix != 0.0f)
    {
        const float samplesPerMs = static_cast<float>(sampleRate * 0.001);
        const double cyclePhase = stepPosition * 0.125; // one sweep every eight steps
        const float delayLeft = sweepDelayMs(cyclePhase) * samplesPerMs;
        const float delayRight = sweepDelayMs(cyclePhase + 0.25) * samplesPerMs; // a quarter cycle later

        const ReadPoint pointLeft = readPointBehind(writePos, delayLeft);
        const ReadPoint pointRight = readPointBehind(writePos, delayRight);
        const float readLeft = interpolate(wetHistory.leftAt(pointLeft.older),
                                           wetHistory.leftAt(pointLeft.older + 1), pointLeft.weight);
        const float readRight = interpolate(wetHistory.rightAt(pointRight.older),
                                            wetHistory.rightAt(pointRight.older + 1), pointRight.weight);

        const float feedback = 0.5f * liquidAmount + 0.25f;
        const float wet = (0.6f * liquidAmount + 0.25f) * mix;

        storeLeft = left + readLeft * feedback;
        storeRight = right + readRight * feedback;

        // Keeps the loudness of dry plus echo close to the dry signal's.
        const float correction = (1.0f / (1.0f + 0.45f * wet) - 1.0f) * mix + 1.0f;
        left = (left + readLeft * wet) * correction;
        right = (right + readRight * wet) * correction;
    }

    wetHistory.write(writePos, std::clamp(storeLeft, -storeLimit, storeLimit),
                     std::clamp(storeRight, -storeLimit, storeLimit));
}

} // namespace jittle
