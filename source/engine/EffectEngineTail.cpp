#include "EffectEngine.h"

namespace jittle
{

namespace
{

// Calls step(sample, amounts, inputs, j) for each recorded sample of the stretch with the amounts and
// SampleInputs it had. With amountsHeld the amounts are the one set held over the stretch, which the
// loop then sees as constant; with inputsHeld likewise the first sample's sketch height and gate flag.
template <bool amountsHeld, bool inputsHeld, typename Step>
void forEachTailSample(TailStretch& stretch, const TailAmounts& held, SketchMode sketchMode, Step&& step)
{
    const float heldSketchHeight = stretch.samples[0].sketchHeight;
    const float heldGateOpen = stretch.samples[0].gateOpen;
    for (int j = 0; j < stretch.count; ++j)
    {
        TailSample& sample = stretch.samples[j];
        const TailAmounts& amounts = amountsHeld ? held : sample.amounts;
        ClockTick tick;
        tick.stepPosition = sample.stepPosition;
        tick.beatPhase = sample.beatPhase;
        tick.stepPhase = sample.stepPhase;
        SampleInputs inputs{tick};
        inputs.sketchMode = sketchMode;
        inputs.sketchAmount = amounts.sketch;
        inputs.sketchHeight = inputsHeld ? heldSketchHeight : sample.sketchHeight;
        inputs.gateOpen = inputsHeld ? heldGateOpen : sample.gateOpen;
        step(sample, amounts, inputs, j);
    }
}

} // namespace

// Each stage works on a local copy of itself, and the level on a local too: nothing the loop stores
// can then alias them, so they stay in registers across the stretch. Where the amounts hold over the
// stretch and a stage's mix is settled for them, its ramp would change nothing on any sample and is
// left out.
template <bool amountsHeld, bool inputsHeld> void EffectEngine::processTail(bool hasRight)
{
    const StageContext stageContext = context;
    const SketchMode sketchMode = block.sketchMode;
    const TailAmounts held = stretch.heldAmounts;
    float tailLevel = level;
    auto forEach = [&](auto&& step)
    { forEachTailSample<amountsHeld, inputsHeld>(stretch, held, sketchMode, step); };

    GainStage gainStage = gain;
    forEach([&](TailSample& s, const TailAmounts& a, const SampleInputs& inputs, int)
            { gainStage.process(s.left, s.right, a.gate, a.pump, inputs, stageContext, tailLevel); });
    gain = gainStage;

    FilterStage filterStage = filter;
    if (amountsHeld && filterStage.mixIsSettledFor(held.filter, sketchMode, held.sketch))
        forEach([&](TailSample& s, const TailAmounts& a, const SampleInputs& inputs, int)
                { filterStage.process<true>(s.left, s.right, a.filter, inputs, stageContext, tailLevel); });
    else
        forEach([&](TailSample& s, const TailAmounts& a, const SampleInputs& inputs, int)
                { filterStage.process(s.left, s.right, a.filter, inputs, stageContext, tailLevel); });
    filter = filterStage;

    DriveStage driveStage = drive;
    if (amountsHeld && mixIsSettled(driveStage.getMix(), held.drive > 0.0f))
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
    if (amountsHeld && mixIsSettled(liquidStage.getMix(), held.liquid > 0.0f))
    {
        // The mix and the amount hold, and so does the blend they make.
        if (liquidStage.getMix() != 0.0f)
        {
            const LiquidStage::Blend blend =
                LiquidStage::blendFor(held.liquid, liquidStage.getMix(), stageContext.sampleRate);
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
        if (amountsHeld && mixIsSettled(panStage.getMix(), held.pan > 0.0f))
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
