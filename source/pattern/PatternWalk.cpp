/*
 * Replays the engine's decisions without audio. advance takes one host block and lets the clock
 * and the song-start logic set it up. walk then steps through the block's samples, recording each
 * new step's decision and each new sixteenth's sketch height. The clock, events, sketch, position
 * and halfStart all carry their state from one call to the next.
 */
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

void PatternWalk::advance(int numSamples, double bpm, double ppqPosition, bool playing,
                          double hostSamplePosition, const float* left, const float* right)
{
    // A block of zero or fewer samples changes nothing, including position.
    if (numSamples < 1)
        return;
    hostSamplePosition = StepClock::usableSampleCount(ppqPosition, hostSamplePosition);
    const bool started = clock.beginBlock(bpm, params.rateIndex, params.freeStepMs, sampleRate, playing,
                                          ppqPosition, hostSamplePosition, numSamples);
    // When the clock reports a start, any event still running is ended before the song-start
    // check.
    if (started)
        events.endEvent();

    const SongStart::Restart restart = songStart.beginCall(clock, started, playing, ppqPosition,
                                                           hostSamplePosition, left, right, numSamples);
    if (restart.sample == SongStart::noRestart)
        return walk(numSamples);

    // As the engine restarts: only silence came before, so nothing is left sounding.
    walk(restart.sample);
    // After the samples before the restart are walked, the clock moves to the restart and events
    // and sketch are reset. halfStart takes the current position, so HALF counts from the song's
    // start. Then the rest of the block walks. For example, a 512-sample block restarting at 100
    // walks 100 samples, then 412.
    SongStart::moveClock(clock, restart, numSamples);
    events.reset(fadeLength);
    sketch.reset(fadeLength);
    halfStart = position;
    walk(numSamples - restart.sample);
}

void PatternWalk::walk(int count)
{
    for (int i = 0; i < count; ++i, ++position)
    {
        const ClockTick tick = clock.tick(i);
        if (tick.newStep)
        {
            StepRequest request = stepRequestFor(block, params.seed, tick.stepIndex, clock.getStepLength(),
                                                 sampleRate, fadeLength);
            request.eventActive = events.isActive();
            request.stepsLeft = events.getStepsLeft();
            // With HALF up the engine is never idle, so HALF plays from its start on: it is active at
            // every step after that sample, and starts from the live input on it.
            request.halfActive = request.halfOn && position > halfStart;

            WalkedStep step;
            step.stepIndex = tick.stepIndex;
            step.firstSample = position;
            step.decision = decideStep(request);
            // The anchor is set either by a decision that reanchors HALF or, with HALF on, by the
            // step that begins exactly at halfStart.
            step.halfAnchor = step.decision.reanchorHalf || (request.halfOn && position == halfStart);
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
