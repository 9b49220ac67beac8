#pragma once

#include "BlockSettings.h"
#include "DriveStage.h"
#include "EngineParams.h"
#include "EventPlayer.h"
#include "FilterStage.h"
#include "GainStage.h"
#include "HalfPlayer.h"
#include "LiquidStage.h"
#include "PanStage.h"
#include "SketchModulation.h"
#include "SmoothedAmounts.h"
#include "SongStart.h"
#include "StageContext.h"
#include "StepClock.h"
#include "StereoHistory.h"
#include "StereoSample.h"
#include "TailStretch.h"

#include <cstdint>

namespace jittle
{

// The audio engine: turns the parameter snapshot, the host's tempo and position and the incoming
// stereo samples into the processed signal, in place, one sample at a time.
// Only prepare() allocates; process() never allocates, locks or calls the system.
class EffectEngine
{
public:
    // The highest rate the engine runs at (the highest any audio interface offers). prepare() runs a
    // higher rate as this one, so the histories (8 s of input at most 6,144,008 samples, a
    // 2^23-sample ring per channel) and fades stay bounded; a rate not above 1 kHz, or not finite,
    // runs as 44.1 kHz.
    static constexpr double maxSampleRate = 768000.0;

    void prepare(double sampleRate);
    // The rate prepare() settles on (see maxSampleRate).
    static double usableSampleRate(double sampleRate);
    void reset();
    void setParams(const EngineParams& newParams) { params = newParams; }

    // right may be null (mono); ppqPosition is the song position of the first sample, and
    // hostSamplePosition the host's position of that sample in samples (NaN when it gives none).
    void process(float* left, float* right, int numSamples, double bpm, double ppqPosition, bool playing,
                 double hostSamplePosition = StepClock::noSamplePosition);

    // Interpolated read of the raw input at an absolute sample position, clamped to the stored
    // history and never past the current sample.
    StereoSample readHistory(double position) const { return inputHistory.readClamped(position, writePos); }
    // The same, samplesBack before the current sample, with the fraction formed from the offset alone.
    StereoSample readBehind(double samplesBack) const
    {
        return inputHistory.readFrom(writePos, -samplesBack, writePos);
    }

    // Outputs of the last process call.
    float getLevel() const { return level; }
    int getEventKind() const { return eventKindOutput; }
    int getSketchStep() const { return sketchStepOutput; }

    // The step decisions as the engine applied them: the replay event, HALF's anchor and the gate.
    // Tests hold the pattern walk to them; the audio alone cannot tell every decision apart.
    const EventPlayer& getEvents() const { return events; }
    const HalfPlayer& getHalf() const { return half; }
    float getGateOpen() const { return gateOpen; }

private:
    // The chain over samples 0..numSamples-1 of what the clock counts as the current call.
    void processRun(float* left, float* right, int numSamples);
    void processIdleBlock(const float* left, const float* right, int numSamples);
    void processSamples(float* left, float* right, int numSamples);
    // While anything is active no sample of the block can go idle, so the chain runs in stretches: the
    // front sample by sample, recording what the tail reads, then each tail stage over the stretch.
    void processStretches(float* left, float* right, int numSamples);
    // Records the input, moves the clock and the smoothed amounts on for sample i of the block.
    // amountsKnownOnTargets: the caller knows the smoothed amounts sit on their targets.
    template <bool sameIndices, bool amountsKnownOnTargets> ClockTick beginSample(float l, float r, int i);
    // What the front has to do for each sample of a stretch, as known after its first sample.
    enum class FrontWork
    {
        everything, // every front stage may sound or change
        replays,    // onlyReplaysRemain(): the replays alone
        steadyHalf, // halfRunsSteadily(): HALF at a steady amount, then the sketch delay and the replays
    };
    // Sample j of the stretch starting at sample start of the block: the start and the front, recorded
    // for the tail. steadyKind: the event sounds steadily (EventPlayer::isSteady()) and is of this kind;
    // None: not known. halfAmount is HALF's amount when work is steadyHalf.
    template <bool sameIndices, FrontWork work, EventKind steadyKind = EventKind::None>
    void recordFront(const float* left, const float* right, int start, int j, float halfAmount = 0.0f);
    // recordFront() over samples 1.. of a stretch whose front work is replays.
    void recordReplays(const float* left, const float* right, int start);
    template <EventKind steadyKind>
    void recordSteadyReplays(const float* left, const float* right, int start);
    // recordFront() over samples 1.. of a stretch where halfRunsSteadily() is true.
    void recordSteadyHalf(const float* left, const float* right, int start);
    template <EventKind steadyKind>
    void recordSteadyHalfWith(const float* left, const float* right, int start, float halfAmount);
    bool onlyReplaysRemain() const;
    bool halfRunsSteadily() const;
    void processFront(float& l, float& r);
    void processSample(float& l, float& r, const TailRun& run, const ClockTick& tick);
    // The tail over the recorded stretch, stage after stage, each sample seeing what it would see run
    // sample by sample. amountsSteady: stretch.hasSteadyAmounts. inputsSteady: stretch.hasSteadyInputs.
    template <bool amountsSteady, bool inputsSteady> void processTail(bool hasRight);
    // The chain's tail in its order, the one list both paths run: visit(stage) for each stage.
    template <typename Engine, typename Visit>
    [[gnu::always_inline]] static void forEachTailStage(Engine& engine, Visit&& visit)
    {
        visit(engine.gain);
        visit(engine.filter);
        visit(engine.drive);
        visit(engine.liquid);
        visit(engine.pan);
    }
    TailAmounts tailAmounts() const;
    bool isIdle() const;
    void resetStages();
    void startPlaying();
    // Runs the seeded step pattern and applies its decision.
    void onNewStep(int64_t stepIndex);
    // Sketch step at the first sample of every new sixteenth.
    void onNewSixteenth(int64_t sixteenthIndex);

    EngineParams params;
    StageContext context; // of the rate prepared

    StereoHistory inputHistory;
    int64_t writePos = 0;

    StepClock clock;
    SongStart songStart;
    BlockSettings block;

    EventPlayer events;
    HalfPlayer half;
    float gateOpen = 1.0f; // set per step by the pattern, read by the gain stage
    SketchModulation sketch;
    GainStage gain;
    FilterStage filter;
    DriveStage drive;
    LiquidStage liquid;
    PanStage pan;

    TailStretch stretch;

    SmoothedAmounts smoothed;
    bool amountsOnTargets = false; // every smoothed amount is on its target, so smoothing can be skipped

    float level = 0.0f;
    int eventKindOutput = 0;
    int sketchStepOutput = -1;
};

} // namespace jittle
