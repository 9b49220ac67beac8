#include "FilterStage.h"

#include "MixRamp.h"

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
    g = 0.0f;
    k = 1.0f;
    countdown = 0;
}

void FilterStage::process(float& left, float& right, float filterAmount, float stepPhase,
                          SketchMode sketchMode, float sketchAmount, float sketchHeight,
                          float cutoffCoefficient, int fadeLength, double sampleRate, float& level)
{
    const bool sketchCloses = sketchMode == SketchMode::filter && sketchAmount > 0.0f && sketchHeight > 0.0f;
    const bool wanted = filterAmount > 0.0f || sketchCloses;

    // With the knob at 0 the sweep is 0 whatever the phase, so the pow is only paid while FILTER is up.
    float sweep = filterAmount > 0.0f ? std::pow(stepPhase, 0.7f) * filterAmount : 0.0f;
    if (sketchMode == SketchMode::filter)
        sweep = std::min(sketchHeight * sketchAmount + sweep, 1.0f);

    // Tracks the sweep even while the filter is faded out, so it fades in at the right cutoff.
    // Deliberately never snapped: it only has to be close, and the idle test does not look at it.
    cutoffPosition += ((1.0f - sweep) - cutoffPosition) * cutoffCoefficient;

    rampMix(mix, wanted, fadeLength);

    if (mix == 0.0f)
    {
        // Off: the next fade-in starts from silence in the integrators and fresh coefficients.
        leftState = {};
        rightState = {};
        countdown = 0;
        return;
    }

    if (--countdown <= 0)
    {
        countdown = recomputeInterval;
        recomputeCoefficients(sampleRate);
    }

    left += (lowpass(leftState, left) - left) * mix;
    right += (lowpass(rightState, right) - right) * mix;
    level = std::max(level, (1.0f - cutoffPosition) * 0.6f);
}

void FilterStage::recomputeCoefficients(double sampleRate)
{
    const double c = cutoffPosition;
    const double cutoffHz = std::min(190.0 * std::pow(95.0, c), 0.45 * sampleRate);
    g = static_cast<float>(std::tan(cutoffHz * 3.14159265358979 / sampleRate));
    k = 1.0f / ((1.0f - cutoffPosition) * 1.9f + 0.8f); // Q 0.8 open, 2.7 closed
}

float FilterStage::lowpass(SvfState& state, float x) const
{
    // Trapezoidal (topology-preserving) state-variable filter, low-pass output.
    const float a1 = 1.0f / (1.0f + g * (g + k));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float d = x - state.s2;
    const float b = a1 * state.s1 + a2 * d;
    const float y = state.s2 + a2 * state.s1 + a3 * d;
    state.s1 = 2.0f * b - state.s1;
    state.s2 = 2.0f * y - state.s2;
    return y;
}

} // namespace jittle
