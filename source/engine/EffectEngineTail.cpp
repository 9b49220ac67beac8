#include "EffectEngine.h"

namespace jittle
{

namespace
{

// Calls step(sample, amounts, inputs, j) for each recorded sample of the stretch with the amounts and
// SampleInputs it had. With amountsSteady the amounts are the stretch's one steady set, which the loop
// then sees as constant; with inputsSteady likewise the first sample's sketch height and gate flag.
template <bool amountsSteady, bool inputsSteady, typename Step>
void forEachTailSample(TailStretch& stretch, const TailAmounts& steady, SketchMode sketchMode, Step&& step)
{
    const float steadySketchHeight = stretch.samples[0].sketchHeight;
    const float steadyGateOpen = stretch.samples[0].gateOpen;
    for (int j = 0; j < stretch.count; ++j)
    {
        TailSample& sample = stretch.samples[j];
        const TailAmounts& amounts = amountsSteady ? steady : sample.amounts;
        ClockTick tick;
        tick.stepPosition = sample.stepPosition;
        tick.beatPhase = sample.beatPhase;
        tick.stepPhase = sample.stepPhase;
        SampleInputs inputs{tick};
        inputs.sketchMode = sketchMode;
        inputs.sketchAmount = amounts.sketch;
        inputs.sketchHeight = inputsSteady ? steadySketchHeight : sample.sketchHeight;
        inputs.gateOpen = inputsSteady ? steadyGateOpen : sample.gateOpen;
        step(sample, amounts, inputs, j);
    }
}

} // namespace

// Each stage works on a local copy of itself, and the level is a local too: nothing the loop stores
// can then alias them, so they stay in registers across the stretch.
template <bool amountsSteady, bool inputsSteady> void EffectEngine::processTail(bool hasRight)
{
    const TailRun run{context, block.sketchMode, hasRight};
    const SketchMode sketchMode = block.sketchMode;
    const TailAmounts steady = stretch.steadyAmounts;
    float tailLevel = level;
    auto forEachSample = [&](auto&& step)
    { forEachTailSample<amountsSteady, inputsSteady>(stretch, steady, sketchMode, step); };
    forEachTailStage(
        *this, [&](auto& stage)
        { stage.template processStretch<amountsSteady>(stretch, steady, run, tailLevel, forEachSample); });
    level = tailLevel;
}

template void EffectEngine::processTail<false, false>(bool);
template void EffectEngine::processTail<false, true>(bool);
template void EffectEngine::processTail<true, false>(bool);
template void EffectEngine::processTail<true, true>(bool);

} // namespace jittle
