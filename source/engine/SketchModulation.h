#pragma once

#include "SketchMode.h"
#include "StageContext.h"

#include <cstdint>
#include <limits>

namespace jittle
{

// The drawn sixteen-step bar: which sixteenth is playing, its height, and the TIME-mode delay by whole
// sixteenths with its 3 ms crossfade between the old and new delay.
// Heights and the delay change only where a sixteenth begins (onSixteenth()), so every sixteenth plays
// one height; the delay reads the engine's history through a callable so that this class owns no
// buffer. The step output is cleared after a block in which nothing was active, so the window's playhead
// goes out when the sketch stops.
class SketchModulation
{
public:
    // fadeLength: the engine's current crossfade length, so that no crossfade is pending after reset.
    void reset(int fadeLength);

    void onSixteenth(int64_t sixteenthIndex, const float (&heights)[16], SketchMode mode, float blockAmount,
                     bool anyActive, double sixteenthLength);

    // readBehind(double samplesBack) returns the clamped, interpolated input history that many samples
    // before the current one, as two floats (left, right) that a structured binding can take apart:
    // StereoSample, std::pair, ... A template rather than a std::function so the per-sample call inlines.
    template <typename ReadBehind>
    void processTime(float& left, float& right, float sketchAmount, const StageContext& context,
                     ReadBehind&& readBehind);

    bool isDelaySteady(int fadeLength) const { return sketchDelay == 0.0 && delayFade >= fadeLength; }

    float getSketchHeight() const { return sketchHeight; }
    double getDelay() const { return sketchDelay; }
    int getStepOutput() const { return stepOutput; } // 0..15, or -1 while nothing is active
    void clearStepOutput() { stepOutput = -1; }

private:
    void changeDelay(double newDelay);

    float sketchHeight = 0.0f;
    double sketchDelay = 0.0;
    double previousDelay = 0.0;
    int delayFade = std::numeric_limits<int>::max(); // no crossfade pending until reset() says otherwise
    int stepOutput = -1;
};

template <typename ReadBehind>
void SketchModulation::processTime(float& left, float& right, float sketchAmount, const StageContext& context,
                                   ReadBehind&& readBehind)
{
    const int fadeLength = context.fadeLength;

    if (isDelaySteady(fadeLength))
        return;

    float delayedLeft = left, delayedRight = right;
    if (sketchDelay != 0.0)
    {
        const auto [historyLeft, historyRight] = readBehind(sketchDelay);
        delayedLeft = historyLeft;
        delayedRight = historyRight;
    }

    if (delayFade < fadeLength)
    {
        float previousLeft = left, previousRight = right;
        if (previousDelay != 0.0)
        {
            const auto [historyLeft, historyRight] = readBehind(previousDelay);
            previousLeft = historyLeft;
            previousRight = historyRight;
        }

        const float t = static_cast<float>(delayFade) / static_cast<float>(fadeLength);
        ++delayFade;
        delayedLeft = previousLeft + (delayedLeft - previousLeft) * t;
        delayedRight = previousRight + (delayedRight - previousRight) * t;
    }

    left += (delayedLeft - left) * sketchAmount;
    right += (delayedRight - right) * sketchAmount;
}

} // namespace jittle
