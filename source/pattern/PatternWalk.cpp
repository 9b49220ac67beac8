#include "pattern/PatternWalk.h"

#include "engine/EffectEngine.h"

namespace jittle
{

PatternWalk::PatternWalk(const EngineParams& newParams, double rate)
    : params(newParams), block(BlockSettings::fromParams(newParams)),
      sampleRate(EffectEngine::usableSampleRate(rate)), fadeLength(StageContext::fadeLengthFor(sampleRate))
{
    clock.reset();
    events.reset(fadeLength);
    sketch.reset(fadeLength);
}

void PatternWalk::advance(int numSamples, double bpm, double ppqPosition, bool playing)
{
    if (numSamples < 1)
        return;
    if (clock.beginBlock(bpm, params.rateIndex, params.freeStepMs, sampleRate, playing, ppqPosition))
        events.endEvent();

    for (int i = 0; i < numSamples; ++i, ++position)
    {
        const ClockTick tick = clock.tick(i);
        if (tick.newStep)
        {
            StepRequest request = stepRequestFor(block, params.seed, tick.stepIndex, clock.getStepLength(),
                                                 sampleRate, fadeLength);
            request.eventActive = events.isActive();
            request.stepsLeft = events.getStepsLeft();
            // With HALF up the engine is never idle, so HALF plays from the first sample on: it is
            // active at every step after that sample, and starts from the live input on it.
            request.halfActive = request.halfOn && position > 0;

            WalkedStep step;
            step.stepIndex = tick.stepIndex;
            step.firstSample = position;
            step.decision = decideStep(request);
            step.halfAnchor = step.decision.reanchorHalf || (request.halfOn && position == 0);
            events.applyStepDecision(step.decision, position);
            steps.push_back(step);
        }
        if (tick.newSixteenth)
        {
            sketch.onSixteenth(tick.sixteenthIndex, params.sketchHeights, block.sketchMode, block.sketch,
                               true, clock.getSixteenthLength());
            sixteenths.push_back(
                {tick.sixteenthIndex, position, sketch.getStepOutput(), sketch.getSketchHeight()});
        }
    }
}

} // namespace jittle
