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

// Each stage works on a local copy of itself, and the level on a local too: nothing the loop stores
// can then alias them, so they stay in registers across the stretch. Where the amounts are steady over the
// stretch and a stage's mix is steady for them, its ramp would change nothing on any sample and is
// left out.
template <bool amountsSteady, bool inputsSteady> void EffectEngine::processTail(bool hasRight)
{
    const StageContext stageContext = context;
    const SketchMode sketchMode = block.sketchMode;
    const TailAmounts steady = stretch.steadyAmounts;
    float tailLevel = level;
    auto forEach = [&](auto&& step)
    { forEachTailSample<amountsSteady, inputsSteady>(stretch, steady, sketchMode, step); };

    GainStage gainStage = gain;
    forEach([&](TailSample& s, const TailAmounts& a, const SampleInputs& inputs, int)
            { gainStage.process(s.left, s.right, a.gate, a.pump, inputs, stageContext, tailLevel); });
    gain = gainStage;

    FilterStage filterStage = filter;
    if (amountsSteady && filterStage.mixIsSteadyFor(steady.filter, sketchMode, steady.sketch))
        forEach([&](TailSample& s, const TailAmounts& a, const SampleInputs& inputs, int)
                { filterStage.process<true>(s.left, s.right, a.filter, inputs, stageContext, tailLevel); });
    else
        forEach([&](TailSample& s, const TailAmounts& a, const SampleInputs& inputs, int)
                { filterStage.process(s.left, s.right, a.filter, inputs, stageContext, tailLevel); });
    filter = filterStage;

    DriveStage driveStage = drive;
    if (amountsSteady && mixIsSteady(driveStage.getMix(), steady.drive > 0.0f))
    {
        // Off and staying off, the stage does nothing at all.
        if (driveStage.getMix() != 0.0f)
            forEach([&](TailSample& s, const TailAmounts& a, const SampleInputs& inputs, int)
                    { driveStage.process<true>(s.left, s.right, a.drive, inputs, stageContext, tailLevel); });
    }
    else
    {
        forEach([&](TailSample& s, const TailAmounts& a, const SampleInputs& inputs, int)
                { driveStage.process(s.left, s.right, a.drive, inputs, stageContext, tailLevel); });
    }
    drive = driveStage;

    LiquidStage liquidStage = liquid;
    const int64_t firstPosition = stretch.firstPosition;
    if (amountsSteady && mixIsSteady(liquidStage.getMix(), steady.liquid > 0.0f))
    {
        // The mix and the amount are steady, and so is the blend they make.
        if (liquidStage.getMix() != 0.0f)
        {
            const LiquidStage::Blend blend =
                LiquidStage::blendFor(steady.liquid, liquidStage.getMix(), stageContext.sampleRate);
            for (int j = 0; j < stretch.count; ++j)
            {
                TailSample& s = stretch.samples[j];
                LiquidStage::processWet(s.left, s.right, blend, s.stepPosition, wetHistory,
                                        firstPosition + j);
            }
        }
        else
        {
            for (int j = 0; j < stretch.count; ++j)
                LiquidStage::processDry(stretch.samples[j].left, stretch.samples[j].right, wetHistory,
                                        firstPosition + j);
        }
    }
    else
    {
        forEach(
            [&](TailSample& s, const TailAmounts& a, const SampleInputs& inputs, int j) {
                liquidStage.process(s.left, s.right, a.liquid, inputs, stageContext, wetHistory,
                                    firstPosition + j);
            });
    }
    liquid = liquidStage;

    // A mono signal has nowhere to pan.
    if (hasRight)
    {
        PanStage panStage = pan;
        if (amountsSteady && mixIsSteady(panStage.getMix(), steady.pan > 0.0f))
        {
            if (panStage.getMix() != 0.0f)
                forEach([&](TailSample& s, const TailAmounts& a, const SampleInputs& inputs, int)
                        { panStage.process<true>(s.left, s.right, a.pan, inputs, stageContext); });
        }
        else
        {
            forEach([&](TailSample& s, const TailAmounts& a, const SampleInputs& inputs, int)
                    { panStage.process(s.left, s.right, a.pan, inputs, stageContext); });
        }
        pan = panStage;
    }

    level = tailLevel;
}

template void EffectEngine::processTail<false, false>(bool);
template void EffectEngine::processTail<false, true>(bool);
template void EffectEngine::processTail<true, false>(bool);
template void EffectEngine::processTail<true, true>(bool);

} // namespace jittle
