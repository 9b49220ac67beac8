#include "EffectEngine.h"

#include "StepPattern.h"

#include <algorithm>
#include <cmath>

namespace jittle
{

void EffectEngine::prepare(double newSampleRate)
{
    const double rate = usableSampleRate(newSampleRate);
    if (inputHistory.isAllocated() && std::abs(rate - context.sampleRate) < 0.5)
        return;

    context = StageContext::forRate(rate);
    // 8 s of input, rounded up to a power of two: reads reach back to 4 samples short of the whole
    // ring, so the rounding is part of how far back a replay can read at slow tempos.
    inputHistory.allocate(StereoRing::sizeFor(8 + static_cast<int64_t>(8.0 * rate)));
    liquid.prepare(context);

    reset();
}

double EffectEngine::usableSampleRate(double sampleRate)
{
    return (sampleRate > 1000.0 && std::isfinite(sampleRate)) ? std::min(sampleRate, maxSampleRate) : 44100.0;
}

void EffectEngine::reset()
{
    inputHistory.clear();
    liquid.clearHistory();
    writePos = 0;
    clock.reset();
    songStart.reset();
    events.reset(context.fadeLength);
    resetStages();
    level = 0.0f;
    eventKindOutput = 0;
    sketchStepOutput = -1;
}

// Everything but the histories, the clock and the replay events.
void EffectEngine::resetStages()
{
    smoothed = SmoothedAmounts{};
    half.reset(context.halfFadeLength);
    gateOpen = 1.0f;
    sketch.reset(context.fadeLength);
    forEachTailStage(*this, [](auto& stage) { stage.reset(); });
}

// The host has just started playing. What the time spent stopped has moved (the knob amounts, the
// stage mixes, PUMP's gain and the filter's cutoff under the free clock, the filter and drive states,
// HALF's anchor, the sketch delay) goes back to where a start straight after reset has it: the knob
// amounts ramp up from 0 again, so the output from the first playing sample does not depend on how
// long the host ran stopped first and equals that of a start straight after reset. The histories
// keep what the host fed meanwhile. A replay event still sounding fades out rather than being cut off,
// unless it is replaying silence (a pre-roll's), which leaves nothing to fade: then it stops at once,
// as a fresh start has none.
void EffectEngine::startPlaying()
{
    events.endEvent();
    if (events.isReplayingSilence())
        events.reset(context.fadeLength);
    resetStages();
}

void EffectEngine::process(float* left, float* right, int numSamples, double bpm, double ppqPosition,
                           bool playing, double hostSamplePosition)
{
    if (!inputHistory.isAllocated() || left == nullptr || numSamples < 1)
        return;

    block = BlockSettings::fromParams(params);
    hostSamplePosition = StepClock::usableSampleCount(ppqPosition, hostSamplePosition);
    const bool started = clock.beginBlock(bpm, params.rateIndex, params.freeStepMs, context.sampleRate,
                                          playing, ppqPosition, hostSamplePosition, numSamples);
    if (started)
        startPlaying();
    level = 0.0f;

    const SongStart::Restart restart = songStart.beginCall(clock, started, playing, ppqPosition,
                                                           hostSamplePosition, left, right, numSamples);
    if (restart.sample == SongStart::noRestart)
    {
        processRun(left, right, numSamples);
    }
    else
    {
        processRun(left, right, restart.sample);
        SongStart::moveClock(clock, restart, numSamples);
        startPlaying();
        processRun(left + restart.sample, right != nullptr ? right + restart.sample : nullptr,
                   numSamples - restart.sample);
    }
    filter.clearNonFiniteState();
    drive.clearNonFiniteState();

    eventKindOutput = events.isActive() ? static_cast<int>(events.getCurrent().kind) : 0;
    if (!block.anyActive)
        sketch.clearStepOutput();
    sketchStepOutput = sketch.getStepOutput();
}

void EffectEngine::processRun(float* left, float* right, int numSamples)
{
    if (numSamples < 1)
        return;
    amountsOnTargets = smoothed.onTargets(block.amounts, block.sketch);
    if (block.anyActive)
        processStretches(left, right, numSamples);
    else if (isIdle())
        processIdleBlock(left, right, numSamples);
    else
        processSamples(left, right, numSamples);
}

// With every amount at zero and nothing left fading, no sample of the block can leave the idle
// shortcut, so the block only records the histories and moves the clock: the step and sixteenth
// handlers, which then change nothing but the gate flag and the current sketch height, run once
// for the last step and sixteenth the block reached.
void EffectEngine::processIdleBlock(const float* left, const float* right, int numSamples)
{
    inputHistory.writeBlock(writePos, left, right, numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        const float l = left[i];
        liquid.recordIdle(l, right != nullptr ? right[i] : l, writePos + i);
    }
    const ClockTick last = clock.skip(numSamples);
    if (last.newStep)
        onNewStep(last.stepIndex);
    if (last.newSixteenth)
        onNewSixteenth(last.sixteenthIndex);
    half.deactivate();
    writePos += numSamples;
}

// Inlined into both loops, so the clock's fields stay in registers rather than passing through a call.
// sameIndices: the clock knows the sample lies in the step, quarter note and sixteenth of the one before.
template <bool sameIndices, bool amountsKnownOnTargets>
[[gnu::always_inline]] inline ClockTick EffectEngine::beginSample(float l, float r, int i)
{
    inputHistory.write(writePos, l, r);

    const ClockTick tick = sameIndices ? clock.tickWithin(i) : clock.tick(i);
    if (tick.newStep)
        onNewStep(tick.stepIndex);
    if (tick.newSixteenth)
        onNewSixteenth(tick.sixteenthIndex);

    if (!amountsKnownOnTargets && !amountsOnTargets)
    {
        smoothed.moveTowards(block.amounts, block.sketch, context.knobCoefficient);
        amountsOnTargets = smoothed.onTargets(block.amounts, block.sketch);
    }
    return tick;
}

// HALF and the sketch's TIME delay have nothing to do until a step or sixteenth handler runs: the
// amounts are on their targets, HALF's is 0 (its last sample already switched it off) and no delay sounds.
bool EffectEngine::onlyReplaysRemain() const
{
    return amountsOnTargets && smoothed[Effect::half] <= 0.0f && sketch.isDelaySteady(context.fadeLength);
}

// HALF sounds at a steady amount above 0 with no crossfade: until a step handler re-anchors it, each
// sample only reads the history at half speed and mixes it in.
bool EffectEngine::halfRunsSteadily() const
{
    return amountsOnTargets && smoothed[Effect::half] > 0.0f && half.isSteady();
}

// The stages that read the input history: HALF, the sketch's TIME delay and the replay events.
void EffectEngine::processFront(float& l, float& r)
{
    half.process(l, r, smoothed[Effect::half], inputHistory, writePos);
    sketch.processTime(l, r, smoothed.sketch, context, [this](double back) { return readBehind(back); });
    events.process(l, r, inputHistory, writePos, level);
}

void EffectEngine::processSamples(float* left, float* right, int numSamples)
{
    const TailRun run{context, block.sketchMode, right != nullptr};
    for (int i = 0; i < numSamples; ++i)
    {
        float l = left[i];
        float r = right != nullptr ? right[i] : l;
        const ClockTick tick = beginSample<false, false>(l, r, i);

        if (isIdle())
        {
            // Nothing to do: the output keeps the input sample as it came in.
            liquid.recordIdle(l, r, writePos);
            half.deactivate();
        }
        else
        {
            processSample(l, r, run, tick);
            left[i] = l;
            if (right != nullptr)
                right[i] = r;
        }
        ++writePos;
    }
}

TailAmounts EffectEngine::tailAmounts() const
{
    return {smoothed[Effect::gate],  smoothed[Effect::pump],   smoothed[Effect::filter],
            smoothed[Effect::drive], smoothed[Effect::liquid], smoothed[Effect::pan],
            smoothed.sketch};
}

template <bool sameIndices, EffectEngine::FrontWork work, EventKind steadyKind>
[[gnu::always_inline]] inline void EffectEngine::recordFront(const float* left, const float* right, int start,
                                                             int j, float halfAmount)
{
    const int i = start + j;
    float l = left[i];
    float r = right != nullptr ? right[i] : l;
    constexpr bool amountsKnownOnTargets = work != FrontWork::everything;
    const ClockTick tick = beginSample<sameIndices, amountsKnownOnTargets>(l, r, i);
    if constexpr (work == FrontWork::steadyHalf)
    {
        half.processSteady(l, r, halfAmount, inputHistory, writePos);
        sketch.processTime(l, r, smoothed.sketch, context, [this](double back) { return readBehind(back); });
        if constexpr (steadyKind != EventKind::None)
            events.processSteady<steadyKind>(l, r, inputHistory, writePos);
        else
            events.process(l, r, inputHistory, writePos, level);
    }
    else if constexpr (steadyKind != EventKind::None)
        events.processSteady<steadyKind>(l, r, inputHistory, writePos);
    else if constexpr (work == FrontWork::replays)
        events.process(l, r, inputHistory, writePos, level);
    else
        processFront(l, r);

    TailSample& sample = stretch.samples[j];
    sample.left = l;
    sample.right = r;
    sample.stepPosition = tick.stepPosition;
    sample.beatPhase = tick.beatPhase;
    sample.stepPhase = tick.stepPhase;
    // Past the first sample of a stretch with the same indices they are steady: the tail reads the first
    // sample's.
    if constexpr (!sameIndices)
    {
        sample.sketchHeight = sketch.getSketchHeight();
        sample.gateOpen = gateOpen;
    }
    if (!stretch.hasSteadyAmounts)
        sample.amounts = tailAmounts();
    ++writePos;
}

template <EventKind steadyKind>
void EffectEngine::recordSteadyReplays(const float* left, const float* right, int start)
{
    for (int j = 1; j < stretch.count; ++j)
        recordFront<true, FrontWork::replays, steadyKind>(left, right, start, j);
}

// Samples 1.. of a stretch that lies in one sixteenth, where onlyReplaysRemain(): a steady event keeps
// its kind, mix and (full) level to the end of the stretch, so they are set once here.
void EffectEngine::recordReplays(const float* left, const float* right, int start)
{
    if (events.isSteady())
    {
        level = std::max(level, events.getMix());
        switch (events.getCurrent().kind)
        {
        case EventKind::Repeat:
            return recordSteadyReplays<EventKind::Repeat>(left, right, start);
        case EventKind::Reverse:
            return recordSteadyReplays<EventKind::Reverse>(left, right, start);
        case EventKind::Stop:
            return recordSteadyReplays<EventKind::Stop>(left, right, start);
        case EventKind::Scratch:
            return recordSteadyReplays<EventKind::Scratch>(left, right, start);
        case EventKind::Half:
        case EventKind::None:
            break;
        }
    }
    for (int j = 1; j < stretch.count; ++j)
        recordFront<true, FrontWork::replays>(left, right, start, j);
}

template <EventKind steadyKind>
void EffectEngine::recordSteadyHalfWith(const float* left, const float* right, int start, float halfAmount)
{
    for (int j = 1; j < stretch.count; ++j)
        recordFront<true, FrontWork::steadyHalf, steadyKind>(left, right, start, j, halfAmount);
}

// Samples 1.. of a stretch that lies in one sixteenth, where halfRunsSteadily(): no handler re-anchors
// HALF and its amount is steady, so HALF stays steady to the end of the stretch, and so does a steady event.
void EffectEngine::recordSteadyHalf(const float* left, const float* right, int start)
{
    const float halfAmount = smoothed[Effect::half];
    if (events.isSteady())
    {
        level = std::max(level, events.getMix());
        switch (events.getCurrent().kind)
        {
        case EventKind::Repeat:
            return recordSteadyHalfWith<EventKind::Repeat>(left, right, start, halfAmount);
        case EventKind::Reverse:
            return recordSteadyHalfWith<EventKind::Reverse>(left, right, start, halfAmount);
        case EventKind::Stop:
            return recordSteadyHalfWith<EventKind::Stop>(left, right, start, halfAmount);
        case EventKind::Scratch:
            return recordSteadyHalfWith<EventKind::Scratch>(left, right, start, halfAmount);
        case EventKind::Half:
        case EventKind::None:
            break;
        }
    }
    recordSteadyHalfWith<EventKind::None>(left, right, start, halfAmount);
}

void EffectEngine::processStretches(float* left, float* right, int numSamples)
{
    for (int start = 0; start < numSamples; start += TailStretch::length)
    {
        stretch.count = std::min(TailStretch::length, numSamples - start);
        stretch.firstPosition = writePos;
        // Amounts on their targets stay there for the rest of the block: the targets are the block's.
        stretch.hasSteadyAmounts = amountsOnTargets;
        if (amountsOnTargets)
            stretch.steadyAmounts = tailAmounts();
        // Most stretches lie within one sixteenth: past their first sample the clock needs no floors.
        stretch.hasSteadyInputs = clock.indicesSteadyOver(start, stretch.count);
        if (stretch.hasSteadyInputs)
        {
            recordFront<false, FrontWork::everything>(left, right, start, 0);
            // No handler runs past the first sample, so what is true after it stays true to the end.
            if (onlyReplaysRemain())
                recordReplays(left, right, start);
            else if (halfRunsSteadily())
                recordSteadyHalf(left, right, start);
            else
                for (int j = 1; j < stretch.count; ++j)
                    recordFront<true, FrontWork::everything>(left, right, start, j);
        }
        else
        {
            for (int j = 0; j < stretch.count; ++j)
                recordFront<false, FrontWork::everything>(left, right, start, j);
        }

        if (stretch.hasSteadyAmounts)
        {
            if (stretch.hasSteadyInputs)
                processTail<true, true>(right != nullptr);
            else
                processTail<true, false>(right != nullptr);
        }
        else if (stretch.hasSteadyInputs)
        {
            processTail<false, true>(right != nullptr);
        }
        else
        {
            processTail<false, false>(right != nullptr);
        }

        for (int j = 0; j < stretch.count; ++j)
            left[start + j] = stretch.samples[j].left;
        if (right != nullptr)
            for (int j = 0; j < stretch.count; ++j)
                right[start + j] = stretch.samples[j].right;
    }
}

// The stages in their fixed order, each on what the one before left.
void EffectEngine::processSample(float& l, float& r, const TailRun& run, const ClockTick& tick)
{
    processFront(l, r);

    // Gathered only here, after the calls above that do not inline, so that nothing of it has to be
    // kept aside across them.
    SampleInputs inputs{tick};
    inputs.sketchMode = block.sketchMode;
    inputs.sketchAmount = smoothed.sketch;
    inputs.sketchHeight = sketch.getSketchHeight();
    inputs.gateOpen = gateOpen;
    const TailAmounts amounts = tailAmounts();
    forEachTailStage(*this,
                     [&](auto& stage) { stage.processSample(l, r, amounts, inputs, run, level, writePos); });
}

// True when no stage has anything to do on this sample, so skipping them all changes nothing.
bool EffectEngine::isIdle() const
{
    if (block.anyActive || !events.isIdle() || !smoothed.allZero())
        return false;
    bool tailIdle = true;
    forEachTailStage(*this, [&](const auto& stage) { tailIdle = tailIdle && stage.isIdle(); });
    return tailIdle && sketch.isDelaySteady(context.fadeLength);
}

void EffectEngine::onNewSixteenth(int64_t sixteenthIndex)
{
    sketch.onSixteenth(sixteenthIndex, params.sketchHeights, block.sketchMode, block.sketch, block.anyActive,
                       clock.getSixteenthLength());
}

void EffectEngine::onNewStep(int64_t stepIndex)
{
    StepRequest request = stepRequestFor(block, params.seed, stepIndex, clock.getStepLength(),
                                         context.sampleRate, context.fadeLength);
    request.eventActive = events.isActive();
    request.stepsLeft = events.getStepsLeft();
    request.halfActive = half.isActive();

    const StepDecision decision = decideStep(request);
    if (decision.reanchorHalf)
        half.reanchor(writePos);
    gateOpen = decision.gateOpen;
    events.applyStepDecision(decision, writePos);
}

} // namespace jittle
