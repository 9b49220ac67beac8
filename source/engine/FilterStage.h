#pragma once

#include "FixedPower.h"
#include "MixRamp.h"
#include "SampleInputs.h"
#include "SketchMode.h"
#include "StageContext.h"
#include "TailStage.h"
#include "TailStretch.h"

#include <algorithm>
#include <cstdint>

namespace jittle
{

// A resonant low-pass that sweeps down through every step (and, in the sketch's FILTER mode, closes with
// the drawn height), faded in and out over fadeLength.
// Its state must not freeze mid-fade, or the fade would resume with a click: the engine goes idle only
// while isIdle() holds. Inline because it runs per sample.
class FilterStage
{
public:
    void reset();

    // mixSteady: the caller knows the mix is steady (mixIsSteadyFor) and stays so over the call, so
    // the ramp is left out.
    template <bool mixSteady = false>
    void process(float& left, float& right, float filterAmount, const SampleInputs& inputs,
                 const StageContext& context, float& level);

    // Its place in the chain's tail (TailStage.h). Over a stretch whose amounts are steady and leave the
    // mix where it is, the ramp is left out.
    void processSample(float& left, float& right, const TailAmounts& amounts, const SampleInputs& inputs,
                       const TailRun& run, float& level, int64_t)
    {
        process(left, right, amounts.filter, inputs, run.context, level);
    }
    template <bool amountsSteady, typename ForEachSample>
    void processStretch(TailStretch&, const TailAmounts& steady, const TailRun& run, float& level,
                        ForEachSample&& forEachSample)
    {
        processRampedStretch<amountsSteady, WhileOff::runs>(
            *this,
            [&](const FilterStage& stage)
            { return stage.mixIsSteadyFor(steady.filter, run.sketchMode, steady.sketch); },
            forEachSample,
            [&](FilterStage& stage, TailSample& s, const TailAmounts& a, const SampleInputs& inputs,
                auto mixSteady) {
                stage.process<decltype(mixSteady)::value>(s.left, s.right, a.filter, inputs, run.context,
                                                          level);
            });
    }

    // With these amounts steady, whatever the sketch height: the ramp would leave the mix where it is.
    bool mixIsSteadyFor(float filterAmount, SketchMode sketchMode, float sketchAmount) const
    {
        if (filterAmount > 0.0f)
            return mix == 1.0f;
        return mix == 0.0f && !(sketchMode == SketchMode::filter && sketchAmount > 0.0f);
    }

    bool isIdle() const { return mix == 0.0f; }

    // Input loud enough to overflow the integrators (or a NaN handed in) would latch in them for
    // good; such a state starts again from silence. The engine calls it once per block.
    void clearNonFiniteState();

    float getMix() const { return mix; }
    float getG() const { return gains.g; } // tan(pi fc / rate)
    float getK() const { return gains.k; } // damping, 1 / Q

private:
    struct SvfState
    {
        float s1 = 0.0f, s2 = 0.0f;
    };

    // g, k and the filter's gains, which depend on g and k only, for a cutoff position: worked out when
    // the cutoff is refreshed, not per sample. Static, so that the state of a filter held in registers
    // over a stretch never has its address taken.
    struct Coefficients
    {
        float g = 0.0f, k = 1.0f, a1 = 1.0f, a2 = 0.0f, a3 = 0.0f;
    };
    static Coefficients coefficientsFor(float cutoffPosition, double sampleRate);

    float lowpass(SvfState& state, float x) const;

    static constexpr int recomputeInterval = 8;
    // The sweep's curve, phase^0.7, tabulated once for every filter.
    static inline const FixedPower sweepPower{0.7f};

    float cutoffPosition = 1.0f;
    float mix = 0.0f;
    SvfState leftState, rightState;
    Coefficients gains;
    int countdown = 0;
};

inline float FilterStage::lowpass(SvfState& state, float x) const
{
    // Trapezoidal (topology-preserving) state-variable filter, low-pass output.
    const float d = x - state.s2;
    const float b = gains.a1 * state.s1 + gains.a2 * d;
    const float y = state.s2 + gains.a2 * state.s1 + gains.a3 * d;
    state.s1 = 2.0f * b - state.s1;
    state.s2 = 2.0f * y - state.s2;
    return y;
}

template <bool mixSteady>
inline void FilterStage::process(float& left, float& right, float filterAmount, const SampleInputs& inputs,
                                 const StageContext& context, float& level)
{
    const float stepPhase = inputs.tick.stepPhase;
    const SketchMode sketchMode = inputs.sketchMode;
    const float sketchAmount = inputs.sketchAmount;
    const float sketchHeight = inputs.sketchHeight;
    const float cutoffCoefficient = context.cutoffCoefficient;
    const int fadeLength = context.fadeLength;
    const double sampleRate = context.sampleRate;

    const bool sketchCloses = sketchMode == SketchMode::filter && sketchAmount > 0.0f && sketchHeight > 0.0f;
    const bool wanted = filterAmount > 0.0f || sketchCloses;

    // With the knob at 0 the sweep is 0 whatever the phase, so the power is only paid while FILTER is up.
    float sweep = filterAmount > 0.0f ? sweepPower(stepPhase) * filterAmount : 0.0f;
    if (sketchMode == SketchMode::filter)
        sweep = std::min(sketchHeight * sketchAmount + sweep, 1.0f);

    // Tracks the sweep even while the filter is faded out, so it fades in at the right cutoff.
    // Deliberately never snapped: it only has to be close, and the idle test does not look at it.
    cutoffPosition += ((1.0f - sweep) - cutoffPosition) * cutoffCoefficient;

    if constexpr (!mixSteady)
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
        gains = coefficientsFor(cutoffPosition, sampleRate);
    }

    left += (lowpass(leftState, left) - left) * mix;
    right += (lowpass(rightState, right) - right) * mix;
    level = std::max(level, (1.0f - cutoffPosition) * 0.6f);
}

} // namespace jittle
