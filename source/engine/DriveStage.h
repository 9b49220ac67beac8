#pragma once

#include "FastMath.h"
#include "FixedPower.h"
#include "MixRamp.h"
#include "SampleInputs.h"
#include "StageContext.h"
#include "TailStage.h"
#include "TailStretch.h"

#include <algorithm>
#include <cstdint>

namespace jittle
{

// tanh saturation whose strength decays through every step, darkened by a 9 kHz one-pole as it gets harder.
// It saturates what FILTER has shaped, so a resonant peak is what distorts first. Inline because it runs
// per sample.
class DriveStage
{
public:
    void reset();

    // mixSteady: the caller knows the mix is steady for driveAmount and stays so over the call, so the
    // ramp is left out.
    template <bool mixSteady = false>
    void process(float& left, float& right, float driveAmount, const SampleInputs& inputs,
                 const StageContext& context, float& level);

    // Its place in the chain's tail (TailStage.h). Over a stretch whose amount is steady and leaves the
    // mix where it is, the ramp is left out, and a stage off and staying off does nothing at all.
    void processSample(float& left, float& right, const TailAmounts& amounts, const SampleInputs& inputs,
                       const TailRun& run, float& level, int64_t)
    {
        process(left, right, amounts.drive, inputs, run.context, level);
    }
    template <bool amountsSteady, typename ForEachSample>
    void processStretch(TailStretch&, const TailAmounts& steady, const TailRun& run, float& level,
                        ForEachSample&& forEachSample)
    {
        processRampedStretch<amountsSteady, WhileOff::skips>(
            *this, [&](const DriveStage& stage) { return mixIsSteady(stage.mix, steady.drive > 0.0f); },
            forEachSample,
            [&](DriveStage& stage, TailSample& s, const TailAmounts& a, const SampleInputs& inputs,
                auto mixSteady) {
                stage.process<decltype(mixSteady)::value>(s.left, s.right, a.drive, inputs, run.context,
                                                          level);
            });
    }

    bool isIdle() const { return mix == 0.0f; }

    // A NaN handed in would latch in the tone low-pass for good; such a state starts again from
    // silence. The engine calls it once per block.
    void clearNonFiniteState();
    float getMix() const { return mix; }

private:
    // The make-up gain's power, tabulated once for every drive.
    static inline const FixedPower makeUpPower{-0.78f};

    float mix = 0.0f;
    float toneLeft = 0.0f, toneRight = 0.0f;
};

template <bool mixSteady>
inline void DriveStage::process(float& left, float& right, float driveAmount, const SampleInputs& inputs,
                                const StageContext& context, float& level)
{
    const float stepPhase = inputs.tick.stepPhase;
    const float toneCoefficient = context.toneCoefficient;
    const int fadeLength = context.fadeLength;

    // Off and staying off: the ramp would hold the mix at 0 and the tone states are already cleared.
    if (mix == 0.0f && !(driveAmount > 0.0f))
        return;

    if constexpr (!mixSteady)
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
    const float makeUp = makeUpPower(preGain); // 1 / preGain^0.78

    float tanhLeft = preGain * left, tanhRight = preGain * right;
    tanhOfPair(tanhLeft, tanhRight);
    const float saturatedLeft = tanhLeft * makeUp;
    const float saturatedRight = tanhRight * makeUp;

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
