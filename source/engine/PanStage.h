#pragma once

#include "FastMath.h"
#include "MixRamp.h"
#include "SampleInputs.h"
#include "StageContext.h"
#include "TailStage.h"
#include "TailStretch.h"

#include <cstdint>

namespace jittle
{

// Constant-power auto-pan with a two-step period.
// A mono signal has nowhere to pan, so mono blocks skip it and its fade resumes where it stood when a
// stereo block follows. Inline because it runs per sample.
class PanStage
{
public:
    void reset() { mix = 0.0f; }

    // mixSteady: the caller knows the mix is steady for panAmount and stays so over the call, so the
    // ramp is left out.
    template <bool mixSteady = false>
    void process(float& left, float& right, float panAmount, const SampleInputs& inputs,
                 const StageContext& context);

    // Its place in the chain's tail (TailStage.h): nothing for a mono signal. Over a stretch whose
    // amount is steady and leaves the mix where it is, the ramp is left out, and a stage off and staying
    // off does nothing at all.
    void processSample(float& left, float& right, const TailAmounts& amounts, const SampleInputs& inputs,
                       const TailRun& run, float&, int64_t)
    {
        if (run.hasRight)
            process(left, right, amounts.pan, inputs, run.context);
    }
    template <bool amountsSteady, typename ForEachSample>
    void processStretch(TailStretch&, const TailAmounts& steady, const TailRun& run, float&,
                        ForEachSample&& forEachSample)
    {
        if (!run.hasRight)
            return;
        processRampedStretch<amountsSteady, WhileOff::skips>(
            *this, [&](const PanStage& stage) { return mixIsSteady(stage.mix, steady.pan > 0.0f); },
            forEachSample,
            [&](PanStage& stage, TailSample& s, const TailAmounts& a, const SampleInputs& inputs,
                auto mixSteady)
            { stage.process<decltype(mixSteady)::value>(s.left, s.right, a.pan, inputs, run.context); });
    }

    bool isIdle() const { return mix == 0.0f; }
    float getMix() const { return mix; }

private:
    float mix = 0.0f;
};

template <bool mixSteady>
inline void PanStage::process(float& left, float& right, float panAmount, const SampleInputs& inputs,
                              const StageContext& context)
{
    const double stepPosition = inputs.tick.stepPosition;
    const int fadeLength = context.fadeLength;

    // Off and staying off: the ramp would hold the mix at 0.
    if (mix == 0.0f && !(panAmount > 0.0f))
        return;

    if constexpr (!mixSteady)
        rampMix(mix, panAmount > 0.0f, fadeLength);

    if (mix == 0.0f)
        return;

    constexpr float quarterPi = 0.7853982f;
    constexpr float sqrtTwo = 1.4142135f;

    // pi/4 is the centre; the amount swings the angle towards 0 (left) and pi/2 (right).
    // sin(pi x) is the sine of x / 2 turns.
    const float swing = static_cast<float>(sinOfTurns(stepPosition * 0.5));
    const float angle = (swing * panAmount + 1.0f) * quarterPi;
    const SinCos gains = sinCosOfQuadrantAngle(angle);
    right *= (static_cast<float>(gains.sin) * sqrtTwo - 1.0f) * mix + 1.0f;
    left *= (static_cast<float>(gains.cos) * sqrtTwo - 1.0f) * mix + 1.0f;
}

} // namespace jittle
