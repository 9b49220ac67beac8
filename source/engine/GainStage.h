#pragma once

#include "OnePole.h"
#include "SampleInputs.h"
#include "SketchMode.h"
#include "StageContext.h"
#include "TailStage.h"
#include "TailStretch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace jittle
{

// GATE, PUMP and the sketch's VOL mode folded into one smoothed gain.
// The gain is smoothed so that a gated step or a duck never clicks; for the same reason the engine goes
// idle only once the gain is back at 1 (isIdle()). Inline because it runs per sample.
class GainStage
{
public:
    void reset() { duckGain = 1.0f; }

    void process(float& left, float& right, float gateAmount, float pumpAmount, const SampleInputs& inputs,
                 const StageContext& context, float& level);

    // Its place in the chain's tail (TailStage.h).
    void processSample(float& left, float& right, const TailAmounts& amounts, const SampleInputs& inputs,
                       const TailRun& run, float& level, int64_t)
    {
        process(left, right, amounts.gate, amounts.pump, inputs, run.context, level);
    }
    template <bool amountsSteady, typename ForEachSample>
    void processStretch(TailStretch&, const TailAmounts&, const TailRun& run, float& level,
                        ForEachSample&& forEachSample)
    {
        withLocalCopy(*this,
                      [&](GainStage& stage)
                      {
                          forEachSample(
                              [&](TailSample& s, const TailAmounts& a, const SampleInputs& inputs, int) {
                                  stage.process(s.left, s.right, a.gate, a.pump, inputs, run.context, level);
                              });
                      });
    }

    // The smoothed gain has come back to exactly 1, so skipping the stage changes nothing.
    bool isIdle() const { return duckGain == 1.0f; }
    float getDuckGain() const { return duckGain; }

private:
    float duckGain = 1.0f;
};

inline void GainStage::process(float& left, float& right, float gateAmount, float pumpAmount,
                               const SampleInputs& inputs, const StageContext& context, float& level)
{
    const float gateOpen = inputs.gateOpen;
    const float beatPhase = inputs.tick.beatPhase;
    const SketchMode sketchMode = inputs.sketchMode;
    const float sketchAmount = inputs.sketchAmount;
    const float sketchHeight = inputs.sketchHeight;
    const float gainCoefficient = context.gainCoefficient;

    const bool volumeDucks = sketchMode == SketchMode::volume && sketchAmount > 0.0f;
    // Nothing pulls the gain below 1 and it is there: the target is exactly 1 and the stage a no-op.
    if (duckGain == 1.0f && gateAmount == 0.0f && !(pumpAmount > 0.0f) && !volumeDucks)
        return;

    float target = 1.0f - (1.0f - gateOpen) * gateAmount;

    if (pumpAmount > 0.0f)
    {
        // 1 - 0.94 p (1 - b)^2.5: deepest on the quarter note, recovering to 1 by the next one.
        const float rest = 1.0f - beatPhase;
        target *= 1.0f - std::sqrt(rest) * (pumpAmount * 0.94f * rest * rest);
    }

    if (volumeDucks)
        target *= 1.0f - sketchAmount * sketchHeight;

    // smoothTowards also snaps when float rounding stalls the step, so an exact 1 (needed to idle) is
    // reached.
    smoothTowards(duckGain, target, gainCoefficient);

    left *= duckGain;
    right *= duckGain;
    level = std::max(level, 1.0f - duckGain);
}

} // namespace jittle
